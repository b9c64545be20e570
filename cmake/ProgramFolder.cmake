# Copies data/ into the program folder of the build tree at every build, so that the
# programs run from there exactly as they run from an installed folder.
function(corvena_stage_program_folder source_dir program_dir)
    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*)
    set(staged)
    foreach(file IN LISTS data_files)
        set(out ${program_dir}/${file})
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source_dir}/${file} ${out}
            DEPENDS ${source_dir}/${file}
            COMMENT "Staging ${file}")
        list(APPEND staged ${out})
    endforeach()
    add_custom_target(corvena_program_folder ALL DEPENDS ${staged}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${program_dir}/database ${program_dir}/pics
                ${program_dir}/html ${program_dir}/zip)
endfunction()
