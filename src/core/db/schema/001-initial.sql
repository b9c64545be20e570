-- The first schema of a new database. Tokens in braces are replaced per engine:
-- {KEY} counter key, {NAME} text compared without regard to letter case,
-- {TEXT} text, {REAL} floating point, {STAMP} date and time.
CREATE TABLE employees (
    id {KEY},
    first_name {NAME} NOT NULL DEFAULT '',
    last_name {NAME} NOT NULL DEFAULT '',
    address {TEXT} NOT NULL DEFAULT '',
    city {TEXT} NOT NULL DEFAULT '',
    phone {TEXT} NOT NULL DEFAULT '',
    mob_phone {TEXT} NOT NULL DEFAULT '',
    fax {TEXT} NOT NULL DEFAULT '',
    email {TEXT} NOT NULL DEFAULT '',
    comment {TEXT} NOT NULL DEFAULT '',
    date_enter {STAMP},
    birth_date {STAMP},
    username {NAME} NOT NULL,
    password {TEXT} NOT NULL DEFAULT '',
    plata {REAL} NOT NULL DEFAULT 0,
    procenat INTEGER NOT NULL DEFAULT 0,
    aktivan INTEGER NOT NULL DEFAULT 1,
    admin INTEGER NOT NULL DEFAULT 0,
    kreiraoId INTEGER,
    random INTEGER
);
CREATE UNIQUE INDEX employees_username ON employees (username);
CREATE INDEX employees_names ON employees (first_name, last_name);

CREATE TABLE work_time (
    id {KEY},
    f_emp_id INTEGER NOT NULL,
    date_enter {STAMP} NOT NULL,
    date_exit {STAMP}
);
CREATE INDEX work_time_employee_date ON work_time (f_emp_id, date_enter);
CREATE INDEX work_time_date ON work_time (date_enter);

CREATE TABLE payments (
    id {KEY},
    f_employee_id INTEGER NOT NULL,
    ammount {REAL} NOT NULL DEFAULT 0,
    date_from {STAMP},
    date_to {STAMP},
    kreiraoId INTEGER
);
CREATE INDEX payments_employee_date ON payments (f_employee_id, date_from);
CREATE INDEX payments_date ON payments (date_from);

CREATE TABLE grupe (
    group_id {KEY},
    group_name {NAME} NOT NULL,
    random INTEGER,
    kreiraoId INTEGER
);
CREATE UNIQUE INDEX grupe_name ON grupe (group_name);

CREATE TABLE mag (
    mag_id {KEY},
    mag_name {NAME} NOT NULL,
    mag_count {REAL} NOT NULL DEFAULT 0,
    barkodemag {NAME} NOT NULL DEFAULT '',
    random INTEGER,
    kreiraoId INTEGER
);
CREATE UNIQUE INDEX mag_name ON mag (mag_name);
CREATE UNIQUE INDEX mag_barcode ON mag (barkodemag) WHERE barkodemag <> '';

CREATE TABLE mag_enter (
    id {KEY},
    f_mag_id INTEGER NOT NULL,
    col {REAL} NOT NULL DEFAULT 0,
    date_enter {STAMP},
    amount {REAL} NOT NULL DEFAULT 0
);
CREATE INDEX mag_enter_item_date ON mag_enter (f_mag_id, date_enter);
CREATE INDEX mag_enter_date ON mag_enter (date_enter);

CREATE TABLE menu (
    menu_id {KEY},
    menu_name {NAME} NOT NULL,
    price {REAL} NOT NULL DEFAULT 0,
    f_group_id INTEGER,
    barkod {NAME} NOT NULL DEFAULT '',
    printerDesc {TEXT} NOT NULL DEFAULT '',
    pic_name {TEXT} NOT NULL DEFAULT '',
    random INTEGER,
    kreiraoId INTEGER
);
CREATE UNIQUE INDEX menu_name ON menu (menu_name);
CREATE UNIQUE INDEX menu_barcode ON menu (barkod) WHERE barkod <> '';
CREATE INDEX menu_group ON menu (f_group_id, menu_name);

CREATE TABLE menu_data (
    id {KEY},
    f_menu_id INTEGER NOT NULL,
    f_mag_id INTEGER NOT NULL,
    col {REAL} NOT NULL DEFAULT 0
);
CREATE INDEX menu_data_menu ON menu_data (f_menu_id);
CREATE INDEX menu_data_mag ON menu_data (f_mag_id);

CREATE TABLE stolovi (
    table_id {KEY},
    table_name {NAME} NOT NULL,
    stobarkod {NAME} NOT NULL DEFAULT '',
    random INTEGER
);
CREATE UNIQUE INDEX stolovi_name ON stolovi (table_name);
CREATE UNIQUE INDEX stolovi_barcode ON stolovi (stobarkod) WHERE stobarkod <> '';

CREATE TABLE bill (
    bill_id {KEY},
    f_emp_id INTEGER NOT NULL,
    f_table_id INTEGER NOT NULL,
    date_enter {STAMP} NOT NULL,
    suma {REAL} NOT NULL DEFAULT 0,
    payed INTEGER NOT NULL DEFAULT 0,
    stanje INTEGER NOT NULL DEFAULT 0,
    printCounter INTEGER NOT NULL DEFAULT 0,
    printedDate {STAMP},
    random INTEGER
);
CREATE INDEX bill_table_open ON bill (f_table_id, stanje, payed, date_enter);
CREATE INDEX bill_date ON bill (date_enter);
CREATE INDEX bill_employee_date ON bill (f_emp_id, date_enter);

CREATE TABLE bill_data (
    id {KEY},
    f_bill_id INTEGER NOT NULL,
    f_menu_id INTEGER NOT NULL,
    price {REAL} NOT NULL DEFAULT 0,
    col {REAL} NOT NULL DEFAULT 0
);
CREATE INDEX bill_data_bill ON bill_data (f_bill_id);
CREATE INDEX bill_data_menu ON bill_data (f_menu_id);

CREATE TABLE bill_template (
    id {KEY},
    Header {TEXT},
    Body {TEXT},
    Footer {TEXT},
    Datum {STAMP},
    DuzinaStavke INTEGER
);

CREATE TABLE firmData (
    id {KEY},
    firma {TEXT},
    random INTEGER
);

CREATE TABLE printers (
    id {KEY},
    printer {NAME} NOT NULL,
    description {NAME} NOT NULL DEFAULT ''
);
CREATE INDEX printers_printer ON printers (printer);

CREATE TABLE tabele (
    ime {NAME} NOT NULL PRIMARY KEY,
    milisecond INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE schema_version (
    version INTEGER NOT NULL
);
