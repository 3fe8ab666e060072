-- The store: lots received (PARTIA) on their receipt documents (DOKSKL) with the lots'
-- requisites (REKVIZIT), the requirements of the work items (TREBOV), and NAL_DSE, the stock
-- on hand of a part. Every figure of the stock window reads one part's rows through an index
-- led by the part (or the lot, or the work item), both ways where a list pages over it.

CREATE TABLE DOKSKL (
    ID_DOKPDO   INTEGER NOT NULL,
    SPR_ID_SPR  INTEGER,
    SPR_ID_SPR2 INTEGER,
    NUMPDO      VARCHAR(20),
    USER_ID     INTEGER,
    DATZ        DATE,
    SN          VARCHAR(30),
    CONSTRAINT PK_DOKSKL PRIMARY KEY (ID_DOKPDO) USING INDEX PK_DOKSKL
);

-- PRIZ 1: an inventory lot; ID_KONTR set: inspected on DAT_KONTR.
CREATE TABLE PARTIA (
    ID_PART   INTEGER NOT NULL,
    ID_KTS    INTEGER,
    ID_DOKPDO INTEGER,
    KOL_PART  NUMERIC(9, 3),
    KOLBR     NUMERIC(9, 3),
    NSKL      INTEGER,
    PRIZ      SMALLINT,
    ID_KONTR  INTEGER,
    DAT_KONTR DATE,
    CONSTRAINT PK_PARTIA PRIMARY KEY (ID_PART) USING INDEX PK_PARTIA
);
CREATE INDEX I_PARTIA_KTS ON PARTIA (ID_KTS, ID_PART);
CREATE DESCENDING INDEX I_PARTIA_KTS_DESC ON PARTIA (ID_KTS, ID_PART);

CREATE TABLE REKVIZIT (
    ID_PART  INTEGER NOT NULL,
    ID_SPR   INTEGER NOT NULL,
    VAL_REKV VARCHAR(250)
);
CREATE INDEX I_REKVIZIT_PART ON REKVIZIT (ID_PART, ID_SPR);

CREATE TABLE TREBOV (
    ID_UMS   INTEGER NOT NULL,
    ID_KTS   INTEGER NOT NULL,
    KOL_TREB NUMERIC(15, 5),
    KOL_SKOM NUMERIC(15, 5),
    DATAP    DATE,
    STAT     SMALLINT,
    PR_OB    SMALLINT
);
CREATE INDEX I_TREBOV_UMS ON TREBOV (ID_UMS, ID_KTS);
CREATE INDEX I_TREBOV_KTS ON TREBOV (ID_KTS, ID_UMS);

-- The part an issue counts for: the one delivered in place of the one required, or that one.
ALTER TABLE RASXOD ADD ID_KTS_FOR INTEGER;
CREATE INDEX I_RASXOD_PART ON RASXOD (ID_PART);
CREATE INDEX I_RASXOD_UMS ON RASXOD (ID_UMS, ID_KTS);
CREATE INDEX I_RASXOD_FOR ON RASXOD (ID_KTS_FOR, ID_RAS);
CREATE DESCENDING INDEX I_RASXOD_FOR_DESC ON RASXOD (ID_KTS_FOR, ID_RAS);

-- The descending twin of the substitutes' order (kind, part replaced, substitute).
CREATE DESCENDING INDEX I_COMMENT_MTP_DESC ON COMMENT (CM_TAB, CM_MTP, CM_ID);

SET TERM ^ ;

CREATE TRIGGER RASXOD_FOR FOR RASXOD ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS
BEGIN
    NEW.ID_KTS_FOR = COALESCE(NEW.ID_KTS_POST, NEW.ID_KTS);
END^

-- The stock on hand of a part: over its lots in the warehouses named (empty, NULL or '0':
-- all; else warehouse ids separated by commas) what was received less the rejects and less
-- the issues made from the lot. A serial other than 0 counts only the lots whose receipt
-- document is for that board number. The passport argument is accepted and not used.
CREATE PROCEDURE NAL_DSE (ID_KTS INTEGER, SKLADS VARCHAR(1000), SERIAL INTEGER, PASSPORT INTEGER)
RETURNS (NAL NUMERIC(15, 3))
AS
DECLARE VARIABLE ALL_STORES SMALLINT;
DECLARE VARIABLE LIST VARCHAR(1010);
DECLARE VARIABLE SN_TEXT VARCHAR(30);
BEGIN
    NAL = 0;
    LIST = REPLACE(TRIM(COALESCE(SKLADS, '')), ' ', '');
    ALL_STORES = IIF(LIST = '' OR LIST = '0', 1, 0);
    LIST = ',' || LIST || ',';
    SN_TEXT = IIF(COALESCE(SERIAL, 0) = 0, NULL, CAST(SERIAL AS VARCHAR(30)));
    SELECT COALESCE(SUM(COALESCE(P.KOL_PART, 0) - COALESCE(P.KOLBR, 0) -
               COALESCE((SELECT SUM(R.KOL_VYD) FROM RASXOD R
                         WHERE R.ID_PART = P.ID_PART AND R.VYDKTO IS NOT NULL), 0)), 0)
      FROM PARTIA P
      LEFT JOIN DOKSKL D ON D.ID_DOKPDO = P.ID_DOKPDO
     WHERE P.ID_KTS = :ID_KTS
       AND (:ALL_STORES = 1 OR POSITION(',' || P.NSKL || ',' IN :LIST) > 0)
       AND (:SN_TEXT IS NULL OR TRIM(D.SN) = :SN_TEXT)
      INTO :NAL;
    SUSPEND;
END^

SET TERM ; ^
