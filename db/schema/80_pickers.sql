-- The item master TCE loaded by the outside product-data system (read only here), the
-- backward twin of the subdivisions' number index, and GET_CEX, the workshop of a
-- subdivision. Subdivision classes: 1 workshops, 2 sections, 3 brigades.

CREATE TABLE TCE (
    ID_TCE    INTEGER NOT NULL,
    OBO       VARCHAR(32),
    ITEM_REV  VARCHAR(10),
    NAME      VARCHAR(1024),
    PEREV     VARCHAR(1024),
    POST      VARCHAR(100),
    PRIM      VARCHAR(1024),
    STAT      VARCHAR(32),
    DATEVYP   DATE,
    ITEM_ID   VARCHAR(32),
    ITEM_TYPE VARCHAR(32),
    SUPP_REV  VARCHAR(32),
    CONSTRAINT PK_TCE PRIMARY KEY (ID_TCE) USING INDEX PK_TCE
);
CREATE UNIQUE DESCENDING INDEX PK_TCE_DESC ON TCE (ID_TCE);
CREATE INDEX I_TCE_ITEM ON TCE (ITEM_ID, ITEM_REV, ID_TCE);
CREATE DESCENDING INDEX I_TCE_ITEM_DESC ON TCE (ITEM_ID, ITEM_REV, ID_TCE);

CREATE DESCENDING INDEX I_PERSLUG_NOMER_DESC ON PERSLUG (KLASS, NOMER, ID_SPR);

-- The nearest row at or above `id` (through ID_SPAR) whose class is the workshops' (1):
-- its name and id; no row when the walk ends without one. A cycle of parents ends the walk.
SET TERM ^ ;
CREATE PROCEDURE GET_CEX (ID INTEGER)
RETURNS (NAME_CEX VARCHAR(130), ID_CEX INTEGER)
AS
    DECLARE cur INTEGER;
    DECLARE klass SMALLINT;
    DECLARE parent INTEGER;
    DECLARE nm VARCHAR(130);
    DECLARE steps INTEGER = 0;
BEGIN
    cur = :ID;
    WHILE (cur IS NOT NULL AND steps < 256) DO
    BEGIN
        klass = NULL;
        parent = NULL;
        SELECT KLASS, ID_SPAR, NAME FROM PERSLUG WHERE ID_SPR = :cur INTO :klass, :parent, :nm;
        IF (klass IS NULL AND parent IS NULL AND nm IS NULL) THEN EXIT;
        IF (klass = 1) THEN
        BEGIN
            NAME_CEX = nm;
            ID_CEX = cur;
            SUSPEND;
            EXIT;
        END
        IF (parent = :ID) THEN EXIT;
        cur = parent;
        steps = steps + 1;
    END
END^
SET TERM ; ^
