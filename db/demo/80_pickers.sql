-- Demo rows of the pickers: outside codes of both kinds, employees of subdivisions whose
-- names carry digits (and one without a subdivision row, one with an apostrophe), the
-- subdivisions (workshops, sections, brigades; numbers that sort as text), machines of every
-- kind on the two assembly objects, and item-master rows.

INSERT INTO COORD (ID_SPR, VAL_CR) VALUES (96, 'STD');
INSERT INTO COORD (ID_SPR, VAL_CR) VALUES (1, 'pcs');

INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (34, 30, 'ЦАС', '0310 Цех агрегатной сборки');
INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_SLUG, TAB, USER_ID, DATZ)
    VALUES (7, 'Агрегатов', 'Виктор', 'Павлович', 34, 1007, 1, DATE '2026-02-01');
INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_SLUG, TAB, USER_ID, DATZ)
    VALUES (8, 'О''Нил', 'Кевин', 'Джонович', 34, 1008, 1, DATE '2026-02-01');
INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_SLUG, TAB, USER_ID, DATZ)
    VALUES (9, 'Бездомный', 'Борис', 'Борисович', 777, 1009, 1, DATE '2026-02-01');

INSERT INTO PERSLUG (ID_SPR, ID_SPAR, KLASS, TIP, NOMER, NAME) VALUES (501, NULL, 1, 'Цех', '10', 'Цех окончательной сборки');
INSERT INTO PERSLUG (ID_SPR, ID_SPAR, KLASS, TIP, NOMER, NAME) VALUES (502, NULL, 1, 'Цех', '2', 'Цех агрегатной сборки');
INSERT INTO PERSLUG (ID_SPR, ID_SPAR, KLASS, TIP, NOMER, NAME) VALUES (511, 501, 2, 'Участок', '1', 'Участок стыковки');
INSERT INTO PERSLUG (ID_SPR, ID_SPAR, KLASS, TIP, NOMER, NAME) VALUES (512, 502, 2, 'Участок', '10', 'Участок крыла');
INSERT INTO PERSLUG (ID_SPR, ID_SPAR, KLASS, TIP, NOMER, NAME) VALUES (513, 501, 2, 'Участок', '2', 'Участок испытаний');
INSERT INTO PERSLUG (ID_SPR, ID_SPAR, KLASS, TIP, NOMER, NAME) VALUES (514, 999, 2, 'Участок', '3', 'Участок без цеха');
INSERT INTO PERSLUG (ID_SPR, ID_SPAR, KLASS, TIP, NOMER, NAME) VALUES (521, 511, 3, 'Бригада', '1', 'Бригада стыковки');
INSERT INTO PERSLUG (ID_SPR, ID_SPAR, KLASS, TIP, NOMER, NAME) VALUES (522, 512, 3, 'Бригада', '2', 'Бригада крыла');

-- Archived aircraft and projects beside the two aircraft; 702 names a product without a row.
INSERT INTO MODUL (ID_MDL, TIP_MDL, NN_MDL, NM_MDL, SN_MDL, ID_KTS, ID_IZD) VALUES (690, 100, '', 'Ту-204СМ № 64001', '64001', 60, 41);
INSERT INTO MODUL (ID_MDL, TIP_MDL, NN_MDL, NM_MDL, SN_MDL, ID_KTS, ID_IZD) VALUES (691, -10, '', 'Проект Ту-204СМ-2', 'П-2', 60, 41);
INSERT INTO MODUL (ID_MDL, TIP_MDL, NN_MDL, NM_MDL, SN_MDL, ID_KTS, ID_IZD) VALUES (692, -100, '', 'Проект Ту-204СМ-1', 'П-1', 60, 41);
INSERT INTO MODUL (ID_MDL, TIP_MDL, NN_MDL, NM_MDL, SN_MDL, ID_KTS, ID_IZD) VALUES (790, 100, '', 'Ту-214 № 64002', '64002', 61, 41);
INSERT INTO MODUL (ID_MDL, TIP_MDL, NN_MDL, NM_MDL, SN_MDL, ID_KTS, ID_IZD) VALUES (791, -10, '', 'Проект Ту-214-2', 'П-3', 61, 4999);
INSERT INTO MODUL (ID_MDL, TIP_MDL, NN_MDL, NM_MDL, SN_MDL, ID_KTS, ID_IZD) VALUES (792, -100, '', 'Проект Ту-214-1', 'П-4', 61, 41);

INSERT INTO TCE (ID_TCE, OBO, ITEM_REV, NAME, PEREV, POST, PRIM, STAT, DATEVYP, ITEM_ID, ITEM_TYPE, SUPP_REV)
    VALUES (1, 'ОСТ 1 31133-80', 'A', 'Болт с шестигранной головкой', 'Hex head bolt', 'Метиз', 'Ту-204', 'Released', DATE '2020-09-01', '100001', 'Standard', '1');
INSERT INTO TCE (ID_TCE, OBO, ITEM_REV, NAME, PEREV, POST, PRIM, STAT, DATEVYP, ITEM_ID, ITEM_TYPE, SUPP_REV)
    VALUES (2, 'ОСТ 1 31133-80', 'B', 'Болт с шестигранной головкой', 'Hex head bolt', 'Метиз', 'Ту-204, Ту-214', 'Released', DATE '2020-10-01', '100001', 'Standard', '2');
INSERT INTO TCE (ID_TCE, OBO, ITEM_REV, NAME, PEREV, POST, PRIM, STAT, DATEVYP, ITEM_ID, ITEM_TYPE, SUPP_REV)
    VALUES (3, 'ОСТ 1 33042-80', 'A', 'Гайка', 'Nut', 'Метиз', 'Ту-214', 'Released', DATE '2020-09-15', '100002', 'Standard', '1');
INSERT INTO TCE (ID_TCE, OBO, ITEM_REV, NAME, PEREV, POST, PRIM, STAT, DATEVYP, ITEM_ID, ITEM_TYPE, SUPP_REV)
    VALUES (4, 'ВЛ-02', 'A', 'Герметик "ВИКСИНТ" У-2-28', 'Sealant', 'Химпром', 'Ту-204', 'Released', DATE '2020-08-20', '200001', 'Material', 'A');
INSERT INTO TCE (ID_TCE, OBO, ITEM_REV, NAME, PEREV, POST, PRIM, STAT, DATEVYP, ITEM_ID, ITEM_TYPE, SUPP_REV)
    VALUES (5, 'O''RING-12', 'A', 'Кольцо O''Ring 12', 'O''Ring seal', 'Уплотнения', 'Ту-214', 'Released', DATE '2020-07-01', '200002', 'Standard', 'A');
INSERT INTO TCE (ID_TCE, OBO, ITEM_REV, NAME, PEREV, POST, PRIM, STAT, DATEVYP, ITEM_ID, ITEM_TYPE, SUPP_REV)
    VALUES (6, 'CFI-BOLT', 'A', 'Болт конфигурационный', 'Config bolt', '', '', 'Working', DATE '2020-07-01', '300001', 'tlm_CFI', '');
