-- The operation card's tables: processes (TEXPR) and operations (OPER) of the technology by
-- their process-tree node, the specialities a node's norm asks for (NORMA), the brigade of a
-- work item (RZ), the part requirements of work items (TREBOV) and the lots of the store
-- (PARTIA). Requirements are read per work item and per part, so both orders have an index;
-- the store issues are summed per work item and part.

CREATE TABLE TEXPR (
    ID_TP  INTEGER NOT NULL,
    ID_RTP INTEGER,
    NOM_TP VARCHAR(20),
    NM_TP  VARCHAR(150),
    CONSTRAINT PK_TEXPR PRIMARY KEY (ID_TP) USING INDEX PK_TEXPR
);
CREATE INDEX I_TEXPR_RTP ON TEXPR (ID_RTP);

-- PR_UCH: the accounting mode (1 master only, 2 control only, 3 without executor, else full).
CREATE TABLE OPER (
    ID_OP  INTEGER NOT NULL,
    ID_RTP INTEGER,
    OPER   DOUBLE PRECISION,
    NM_OP  VARCHAR(150),
    TNOR   NUMERIC(9, 3),
    PR_UCH SMALLINT,
    CONSTRAINT PK_OPER PRIMARY KEY (ID_OP) USING INDEX PK_OPER
);
CREATE INDEX I_OPER_RTP ON OPER (ID_RTP);

CREATE TABLE NORMA (
    ID_RTP  INTEGER NOT NULL,
    ID_SPEC INTEGER NOT NULL
);
CREATE INDEX I_NORMA_RTP ON NORMA (ID_RTP, ID_SPEC);

CREATE TABLE RZ (
    ID_UMS  INTEGER NOT NULL,
    ID_SOTR INTEGER,
    TRUD    NUMERIC(9, 3)
);
CREATE INDEX I_RZ_UMS ON RZ (ID_UMS);

-- STAT 2 and above: the requirement is closed; PR_OB is kept for the provision figures.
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

-- A lot: what is left of it (KOL_OST) in a warehouse (NSKL), kept for an aircraft serial
-- number (SN_SAM, 0 for none).
CREATE TABLE PARTIA (
    ID_PART INTEGER NOT NULL,
    ID_KTS  INTEGER,
    NSKL    INTEGER,
    KOL_OST NUMERIC(15, 5),
    SN_SAM  INTEGER,
    CONSTRAINT PK_PARTIA PRIMARY KEY (ID_PART) USING INDEX PK_PARTIA
);
CREATE INDEX I_PARTIA_KTS ON PARTIA (ID_KTS, NSKL);

CREATE INDEX I_RASXOD_UMS ON RASXOD (ID_UMS, ID_KTS);
