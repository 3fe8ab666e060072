-- Demo site settings: the item master's last load (a day number, 1 December 2026), the
-- stamp of the last aircraft placement, no stop time, the stock database beside mirta.fdb.

INSERT INTO NASTR (PARAM, VAL) VALUES ('DATE_TCE', '82518');
INSERT INTO NASTR (PARAM, VAL) VALUES ('VS_ORVZ', '28.12.2026 15:30');
INSERT INTO NASTR (PARAM, VAL) VALUES ('STOP', '0');
INSERT INTO NASTR (PARAM, VAL) VALUES ('GTOOL', 'stock.fdb');
