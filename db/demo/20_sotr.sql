-- Demo employees: the administrator (1) and a technologist (2) who use the system, a
-- master, a dismissed employee and an outside mail contact. New ids draw from 100 on.

ALTER SEQUENCE S_SOTR RESTART WITH 99;

INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_SLUG, TAB, ID_ROLE, PAS_KEM, USER_ID, DATZ)
    VALUES (1, 'Администратор', 'Иван', 'Петрович', 32, 1001, 20, 'admin@example.org', 1, DATE '2026-01-12');
INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_SLUG, TAB, ID_ROLE, PAS_KEM, USER_ID, DATZ)
    VALUES (2, 'Технологова', 'Мария', 'Сергеевна', 32, 1002, 21, 'tech@example.org', 1, DATE '2026-01-12');
INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_SLUG, TAB, ID_ROLE, USER_ID, DATZ)
    VALUES (3, 'Мастеров', 'Пётр', 'Алексеевич', 31, 1003, 22, 1, DATE '2026-01-12');
INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_SLUG, TAB, USER_ID, DATZ)
    VALUES (4, 'Сборщиков', 'Олег', 'Игоревич', 31, 1004, 1, DATE '2026-01-12');
INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, DAT_UV, ID_SLUG, TAB, USER_ID, DATZ)
    VALUES (5, 'Уволенный', 'Семён', 'Ильич', DATE '2026-06-30', 31, 1005, 1, DATE '2026-06-30');
INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_SLUG, ID_SOPL, ID_SPEC, TAB, PAS_KEM, ADRES, USER_ID, DATZ)
    VALUES (6, 'Поставщиков', 'Андрей', 'Юрьевич', 0, 88, 492, 1, 'supply@example.org', 'г. Москва, ул. Заводская, 1', 1, DATE '2026-03-02');
