-- A parameter value names its parameter: the database refuses a value without its SPRAV row
-- and the delete of a parameter that still has values.

ALTER TABLE PARAMOSN ADD CONSTRAINT FK_PARAMOSN_SPRAV FOREIGN KEY (ID_PAROB)
    REFERENCES SPRAV (ID_SPR) USING INDEX FK_PARAMOSN_SPRAV;
