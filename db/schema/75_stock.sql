-- The store: lots received (PARTIA, with the operation card's tables) on their receipt
-- documents (DOKSKL) with the lots' requisites (REKVIZIT), and NAL_DSE, the stock on hand of
-- a part. Every figure of the stock window reads one part's rows through an index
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

-- The lots (PARTIA, made with the operation card's tables) with their receipts: PRIZ 1 an
-- inventory lot; ID_KONTR set: inspected on DAT_KONTR.
ALTER TABLE PARTIA ADD ID_DOKPDO INTEGER;
ALTER TABLE PARTIA ADD KOL_PART NUMERIC(9, 3);
ALTER TABLE PARTIA ADD KOLBR NUMERIC(9, 3);
ALTER TABLE PARTIA ADD PRIZ SMALLINT;
ALTER TABLE PARTIA ADD ID_KONTR INTEGER;
ALTER TABLE PARTIA ADD DAT_KONTR DATE;
CREATE INDEX I_PARTIA_KTS_PART ON PARTIA (ID_KTS, ID_PART);
CREATE DESCENDING INDEX I_PARTIA_KTS_PART_DESC ON PARTIA (ID_KTS, ID_PART);

CREATE TABLE REKVIZIT (
    ID_PART  INTEGER NOT NULL,
    ID_SPR   INTEGER NOT NULL,
    VAL_REKV VARCHAR(250)
);
CREATE INDEX I_REKVIZIT_PART ON REKVIZIT (ID_PART, ID_SPR);

-- The part an issue counts for: the one delivered in place of the one required, or that one.
ALTER TABLE RASXOD ADD ID_KTS_FOR INTEGER;
CREATE INDEX I_RASXOD_PART ON RASXOD (ID_PART);
CREATE INDEX I_RASXOD_FOR ON RASXOD (ID_KTS_FOR, ID_RAS);
CREATE DESCENDING INDEX I_RASXOD_FOR_DESC ON RASXOD (ID_KTS_FOR, ID_RAS);

-- The descending twin of the substitutes' order (kind, part replaced, substitute).
CREATE DESCENDING INDEX I_COMMENT_MTP_DESC ON COMMENT (CM_TAB, CM_MTP, CM_ID);

SET TERM ^ ;

CREATE TRIGGER RASXOD_FOR FOR RASXOD ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS
BEGIN
    NEW.ID_KTS_FOR = COALESCE(NEW.ID_KTS_POST, NEW.ID_KTS);
END^

-- The stock on hand of a part: over its lots in the warehouses named (empty or NULL, or a 0
-- among them: all; else warehouse ids separated by commas) what is left of each lot when that
-- is kept, else what was received less the rejects and less the issues made from the lot. A
-- serial other than 0 counts only the lots kept for that aircraft or whose receipt document
-- is for that board number. The passport argument is accepted and not used.
CREATE PROCEDURE NAL_DSE (ID_KTS INTEGER, SKLADS VARCHAR(1000), SERIAL INTEGER, PASSPORT INTEGER)
RETURNS (NAL NUMERIC(15, 3))
AS
DECLARE VARIABLE ALL_STORES SMALLINT;
DECLARE VARIABLE LIST VARCHAR(1010);
DECLARE VARIABLE SN_TEXT VARCHAR(30);
BEGIN
    NAL = 0;
    LIST = ',' || REPLACE(TRIM(COALESCE(SKLADS, '')), ' ', '') || ',';
    ALL_STORES = IIF(LIST = ',,' OR POSITION(',0,' IN LIST) > 0, 1, 0);
    SN_TEXT = IIF(COALESCE(SERIAL, 0) = 0, NULL, CAST(SERIAL AS VARCHAR(30)));
    SELECT COALESCE(SUM(IIF(P.KOL_OST IS NOT NULL, P.KOL_OST,
               COALESCE(P.KOL_PART, 0) - COALESCE(P.KOLBR, 0) -
               COALESCE((SELECT SUM(R.KOL_VYD) FROM RASXOD R
                         WHERE R.ID_PART = P.ID_PART AND R.VYDKTO IS NOT NULL), 0))), 0)
      FROM PARTIA P
      LEFT JOIN DOKSKL D ON D.ID_DOKPDO = P.ID_DOKPDO
     WHERE P.ID_KTS = :ID_KTS
       AND (:ALL_STORES = 1 OR POSITION(',' || P.NSKL || ',' IN :LIST) > 0)
       AND (:SN_TEXT IS NULL OR P.SN_SAM = :SERIAL OR TRIM(D.SN) = :SN_TEXT)
      INTO :NAL;
    SUSPEND;
END^

SET TERM ; ^
