-- Written to run again on a database whose version was set back.
-- The printed-bills report selects by the time of the last print.
CREATE INDEX IF NOT EXISTS bill_printed_date ON bill (printedDate);
-- Sold items read every line of the period's bills: the lines' figures from the index.
CREATE INDEX IF NOT EXISTS bill_data_bill_figures ON bill_data (f_bill_id, f_menu_id, col, price);
