-- The bill layout is one row: a database without it gets the built-in texts.
INSERT INTO bill_template (Header, Body, Footer, DuzinaStavke)
SELECT 'CAFFE BAR
"KOD VENDELA"
Glavna 12
21000 Novi Sad', '@ID@      @NAME@    @COUNT@     @AMMOUNT@
' || '--------------------------------------------' || '

', 'Rucna dopisivanja ne vaze.
Hvala na poseti.', 15
WHERE NOT EXISTS (SELECT 1 FROM bill_template);

-- Receipt printers: how a queue is fed (0 page printer, 1 ESC/POS 58 mm, 2 ESC/POS 80 mm)
-- and the code page its bytes are in.
ALTER TABLE printers ADD COLUMN kind INTEGER NOT NULL DEFAULT 0;
ALTER TABLE printers ADD COLUMN codePage {NAME} NOT NULL DEFAULT 'PC437';
