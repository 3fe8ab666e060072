-- Demo rows of kind 22, which follow the order number of the built-in "TNOR" part type.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (3871, 22, 6, 'Норма расхода');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (3872, 22, 6, 'Норма времени');
