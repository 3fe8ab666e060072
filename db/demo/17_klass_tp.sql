-- Demo classifier of processes and operations (kind 1): classes (KOD_SPR 0..99) with their
-- operations (ID_SPAR the class, KOD_SPR class code x 100 + own digits), one row three levels
-- deep, and rework entries (KLASS_SPR 1, L_NAME the short code) numbered with a gap.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (3821, 1, 5, 'Сборочные работы');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) VALUES (3822, 1, 3821, 512, 'Клёпка');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) VALUES (3823, 1, 3821, 501, 'Сверловка');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (3824, 1, 7, 'Малярные работы');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) VALUES (3825, 1, 3824, 702, 'Грунтовка');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) VALUES (3826, 1, 3825, 70201, 'Грунтовка кистью');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (3827, 1, 9, 'Контроль');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, KOD_SPR, L_NAME, S_NAME) VALUES (3831, 1, 1, 10001, 'ДР1', 'Доработка обшивки');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, KOD_SPR, L_NAME, S_NAME) VALUES (3832, 1, 1, 10004, 'ДР2', 'Замена крепежа');

