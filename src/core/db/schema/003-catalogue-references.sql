-- What a recipe, a menu item, a bill line and a bill name must exist. SQLite stations
-- write under one lock and check inside it; PostgreSQL checks cannot see rows another
-- station has in flight, so the database refuses instead. NOT VALID: rows an older
-- station left behind stay readable, new rows are checked. Dropped first, so that the step
-- can run again on a database whose version was set back (quietly: a new database has
-- none to drop).
{POSTGRES}SET LOCAL client_min_messages = warning;
{POSTGRES}ALTER TABLE menu_data DROP CONSTRAINT IF EXISTS menu_data_mag_fk;
{POSTGRES}ALTER TABLE menu_data ADD CONSTRAINT menu_data_mag_fk FOREIGN KEY (f_mag_id) REFERENCES mag (mag_id) NOT VALID;
{POSTGRES}ALTER TABLE menu_data DROP CONSTRAINT IF EXISTS menu_data_menu_fk;
{POSTGRES}ALTER TABLE menu_data ADD CONSTRAINT menu_data_menu_fk FOREIGN KEY (f_menu_id) REFERENCES menu (menu_id) NOT VALID;
{POSTGRES}ALTER TABLE menu DROP CONSTRAINT IF EXISTS menu_group_fk;
{POSTGRES}ALTER TABLE menu ADD CONSTRAINT menu_group_fk FOREIGN KEY (f_group_id) REFERENCES grupe (group_id) NOT VALID;
{POSTGRES}ALTER TABLE bill_data DROP CONSTRAINT IF EXISTS bill_data_menu_fk;
{POSTGRES}ALTER TABLE bill_data ADD CONSTRAINT bill_data_menu_fk FOREIGN KEY (f_menu_id) REFERENCES menu (menu_id) NOT VALID;
{POSTGRES}ALTER TABLE bill DROP CONSTRAINT IF EXISTS bill_table_fk;
{POSTGRES}ALTER TABLE bill ADD CONSTRAINT bill_table_fk FOREIGN KEY (f_table_id) REFERENCES stolovi (table_id) NOT VALID;
