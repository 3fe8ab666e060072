-- The tooling catalogue: template and analogue-group members (CEXOB), the tooling of a
-- technology node (PEROB), the positions list's view VOBOR with its two orders, and the
-- database's rights procedure DOSSPRAV that the catalogue's filters call.
-- The name order is case-blind: OBOR keeps upper-case copies of the name and the drawing
-- code (UNM, USHI, kept by its trigger) so that an index walks that order.

CREATE TABLE CEXOB (
    ID_SPR INTEGER NOT NULL,
    ID_OB  INTEGER NOT NULL,
    CONSTRAINT PK_CEXOB PRIMARY KEY (ID_SPR, ID_OB) USING INDEX PK_CEXOB
);
CREATE INDEX I_CEXOB_OB ON CEXOB (ID_OB, ID_SPR);

CREATE TABLE PEROB (
    ID_RTP  INTEGER NOT NULL,
    ID_OB   INTEGER,
    KOL_POB NUMERIC(15, 5),
    CONSTRAINT PK_PEROB PRIMARY KEY (ID_RTP) USING INDEX PK_PEROB
);
CREATE INDEX I_PEROB_OB ON PEROB (ID_OB, ID_RTP);

ALTER TABLE OBOR ADD UNM VARCHAR(150);
ALTER TABLE OBOR ADD USHI VARCHAR(30);

SET TERM ^ ;
CREATE TRIGGER OBOR_UPPER FOR OBOR ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS
BEGIN
    NEW.UNM = UPPER(NEW.NM_OB);
    NEW.USHI = UPPER(NEW.SHI);
END^

-- The top class of a class: its ID_SPAR chain followed up; a cycle or a chain deeper than
-- 64 ends the walk at the row reached.
CREATE FUNCTION TOP_CLASS (ID INTEGER) RETURNS INTEGER AS
    DECLARE up INTEGER;
    DECLARE n INTEGER = 0;
BEGIN
    IF (ID IS NULL) THEN RETURN NULL;
    WHILE (n < 64) DO
    BEGIN
        up = NULL;
        SELECT ID_SPAR FROM SPRAV WHERE ID_SPR = :ID INTO :up;
        IF (up IS NULL OR up = ID) THEN RETURN ID;
        ID = up;
        n = n + 1;
    END
    RETURN ID;
END^

-- OK 1 when the user's group holds a right of at least MODE on the SPRAV row ID (a kind-23
-- row of the rights editor), else 0; always one row.
CREATE PROCEDURE DOSSPRAV (ID INTEGER, MODE INTEGER, USR INTEGER) RETURNS (OK INTEGER) AS
BEGIN
    OK = 0;
    IF (EXISTS(SELECT 1 FROM SOTR S
               JOIN SPRAV R ON R.PRIZ_SPR = 23 AND R.ID_SPAR = :ID
                AND R.KOD_SPR = S.ID_ROLE AND R.KLASS_SPR >= :MODE
               WHERE S.ID_SOTR = :USR)) THEN
        OK = 1;
    SUSPEND;
END^
SET TERM ; ^

CREATE INDEX I_OBOR_KOB ON OBOR (SHI, GOST, NM_OB, ID_OB);
CREATE DESCENDING INDEX I_OBOR_KOB_DESC ON OBOR (SHI, GOST, NM_OB, ID_OB);
CREATE INDEX I_OBOR_KNM ON OBOR (UNM, USHI, ID_OB);
CREATE DESCENDING INDEX I_OBOR_KNM_DESC ON OBOR (UNM, USHI, ID_OB);

-- One row per tooling position with its class; PRIZ is null without a class row.
CREATE VIEW VOBOR (PRIZ, NM, SHIF, GOS, NAZ, TIP, IDOB, PROV, PAS, EXT, TYPIC, EDI, UPKL,
                   UNM, USHI) AS
SELECT K.PRIZ_SPR, O.NM_OB, O.SHI, O.GOST, O.NAZN, O.ID_KLAS, O.ID_OB, O.PROV, O.PAS_OB,
       O.EXT, CAST(COALESCE(O.TYPIC, 0) AS SMALLINT), U.S_NAME, TOP_CLASS(O.ID_KLAS), O.UNM, O.USHI
FROM OBOR O
LEFT JOIN SPRAV K ON K.ID_SPR = O.ID_KLAS
LEFT JOIN SPRAV U ON U.ID_SPR = O.ID_EDI;
