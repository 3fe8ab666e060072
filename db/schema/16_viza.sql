-- Signing order of the positions of a document type, and the signature slots of documents.
-- KKLAS is the order of the signing-positions list; its twin leads with kind and parent, so
-- that a page of one document type's positions reads only that type's rows, in the same order.

CREATE INDEX I_SPR_KKLAS ON SPRAV (KLASS_SPR, ID_SPR);
CREATE INDEX I_SPR_PAR_KLASS ON SPRAV (PRIZ_SPR, ID_SPAR, KLASS_SPR, ID_SPR);
CREATE DESCENDING INDEX I_SPR_PAR_KLASS_DESC ON SPRAV (PRIZ_SPR, ID_SPAR, KLASS_SPR, ID_SPR);

-- VIZA: one slot per position that is to sign a document. ID_VIZ the signing position
-- (a SPRAV row of kind 16), NM_VIZ the position's name as the slot shows it, ID_SOTR the
-- employee who signed, null while unsigned.
CREATE SEQUENCE S_VIZA;

CREATE TABLE VIZA (
    ID_ROW  INTEGER NOT NULL,
    ID_VIZ  INTEGER,
    NM_VIZ  VARCHAR(30),
    ID_SOTR INTEGER,
    CONSTRAINT PK_VIZA PRIMARY KEY (ID_ROW) USING INDEX PK_VIZA
);

CREATE INDEX I_VIZA_ID_VIZ ON VIZA (ID_VIZ, ID_ROW);

SET TERM ^ ;
CREATE TRIGGER VIZA_BI FOR VIZA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.ID_ROW IS NULL) THEN
        NEW.ID_ROW = NEXT VALUE FOR S_VIZA;
END^
SET TERM ; ^
