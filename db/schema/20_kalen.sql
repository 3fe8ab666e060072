-- KALEN: the work calendar, one row per date that differs from the standard week.
-- The second subdivision's dates are stored 40000 days back, so one key serves both.

CREATE TABLE KALEN (
    DAT     DATE NOT NULL,
    TIP_DN  SMALLINT,
    PRIM    VARCHAR(50),
    MIN_RAB SMALLINT,
    CONSTRAINT PK_KALEN PRIMARY KEY (DAT) USING INDEX PK_KALEN
);

CREATE UNIQUE DESCENDING INDEX PK_KALEN_DESC ON KALEN (DAT);
