-- Demo work calendar for 2026 and 2027: the days that differ from the standard week.
-- The branch keeps the calendar dates; the second subdivision ("ЦП") keeps its dates 40000
-- days back, so the same day there is another row. TIP_DN 1 a day off, null a working day;
-- MIN_RAB the working minutes when not the standard 480 (0).

-- The branch.
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-01-01', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-01-02', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-01-05', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-01-06', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-01-07', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-01-08', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-01-09', 1, 'Перенос выходного с 3 января', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-02-20', NULL, 'Предпраздничный день', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-02-23', 1, 'День защитника Отечества', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-03-09', 1, 'Перенос выходного с 8 марта', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-04-30', NULL, 'Предпраздничный день', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-05-01', 1, 'Праздник Весны и Труда', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-05-08', NULL, 'Предпраздничный день', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-05-11', 1, 'Перенос выходного с 9 мая', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-06-11', NULL, 'Предпраздничный день', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-06-12', 1, 'День России', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-11-03', NULL, 'Предпраздничный день', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-11-04', 1, 'День народного единства', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2026-12-31', 1, 'Перенос выходного с 4 января', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-01-01', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-01-04', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-01-05', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-01-06', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-01-07', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-01-08', 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-02-20', NULL, 'Рабочая суббота (перенос на 22 февраля)', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-02-22', 1, 'Перенос выходного с 20 февраля', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-02-23', 1, 'День защитника Отечества', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-03-08', 1, 'Международный женский день', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-04-30', NULL, 'Предпраздничный день', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-05-03', 1, 'Перенос выходного с 1 мая', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-05-10', 1, 'Перенос выходного с 9 мая', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-06-11', NULL, 'Предпраздничный день', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-06-14', 1, 'Перенос выходного с 12 июня', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-11-03', NULL, 'Предпраздничный день', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-11-04', 1, 'День народного единства', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-11-05', 1, 'Перенос выходного с 6 ноября', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-11-06', NULL, 'Рабочая суббота (перенос на 5 ноября)', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATE '2027-12-31', 1, 'Перенос выходного с 2 января', 0);

-- The second subdivision: the public holidays of 2026, and its own shortened Fridays in March.
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-01-01'), 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-01-02'), 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-01-05'), 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-01-06'), 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-01-07'), 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-01-08'), 1, 'Новогодние каникулы', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-01-09'), 1, 'Перенос выходного с 3 января', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-02-23'), 1, 'День защитника Отечества', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-03-09'), 1, 'Перенос выходного с 8 марта', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-05-01'), 1, 'Праздник Весны и Труда', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-05-11'), 1, 'Перенос выходного с 9 мая', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-06-12'), 1, 'День России', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-11-04'), 1, 'День народного единства', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-12-31'), 1, 'Перенос выходного с 4 января', 0);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-03-06'), NULL, 'Сокращённая пятница', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-03-13'), NULL, 'Сокращённая пятница', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-03-20'), NULL, 'Сокращённая пятница', 420);
INSERT INTO KALEN (DAT, TIP_DN, PRIM, MIN_RAB) VALUES (DATEADD(DAY, -40000, DATE '2026-03-27'), NULL, 'Сокращённая пятница', 420);
