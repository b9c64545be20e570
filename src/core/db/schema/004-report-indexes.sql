-- The printed-bills report selects by the time of the last print.
CREATE INDEX bill_printed_date ON bill (printedDate);
-- Sold items read every line of the period's bills: the lines' figures from the index.
CREATE INDEX bill_data_bill_figures ON bill_data (f_bill_id, f_menu_id, col, price);
