# One INTERFACE target that carries the warning flags, Qt defines and sanitizers
# for every target of the project.
add_library(corvena_options INTERFACE)

target_compile_options(corvena_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-align -Wnull-dereference -Wformat=2
    -Wimplicit-fallthrough)

if(CORVENA_WERROR)
    target_compile_options(corvena_options INTERFACE -Werror)
endif()

target_compile_definitions(corvena_options INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_STRICT_ITERATORS
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)

if(CORVENA_SANITIZE)
    target_compile_options(corvena_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(corvena_options INTERFACE -fsanitize=address,undefined)
endif()
