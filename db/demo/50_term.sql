-- Demo phrases of the administrator (1) and the technologist (2): one text both keep, one
-- with an apostrophe.

INSERT INTO TERM (SOT_TRM, TXT_TRM) VALUES (1, 'Зачистить заусенцы');
INSERT INTO TERM (SOT_TRM, TXT_TRM) VALUES (1, 'Установить деталь в приспособление');
INSERT INTO TERM (SOT_TRM, TXT_TRM) VALUES (1, 'Проверить по шаблону ''Ш-12''');
INSERT INTO TERM (SOT_TRM, TXT_TRM) VALUES (2, 'Зачистить заусенцы');
INSERT INTO TERM (SOT_TRM, TXT_TRM) VALUES (2, 'Контроль ОТК');
