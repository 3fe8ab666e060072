-- The tables around the objects of KTS: kit rows of the technology (KOMPL), replacements
-- (ZAMENA), store issues (RASXOD), outside values matched to reference rows (COORD),
-- subdivisions (PERSLUG) and the products an object enters (KTS_IZD); new process nodes
-- draw their ids from S_RELTP. Kit rows and issues keep their object: KTS refuses its delete.

CREATE SEQUENCE S_RELTP;

-- One kit row per node: the object used at the node, the assembly it enters (ID_SPEC may
-- name an assembly that has no row), the quantity, the position in the kit. PRIZ_KK is the
-- kind of the row; the books that write objects into the technology set it to 0.
CREATE TABLE KOMPL (
    ID_RTP  INTEGER NOT NULL,
    ID_KTS  INTEGER,
    ID_SPEC INTEGER,
    KOL_KK  NUMERIC(15, 5),
    POZ_KTS SMALLINT,
    PRIZ_KK SMALLINT,
    CONSTRAINT PK_KOMPL PRIMARY KEY (ID_RTP) USING INDEX PK_KOMPL,
    CONSTRAINT FK_KOMPL_KTS FOREIGN KEY (ID_KTS) REFERENCES KTS (ID_KTS)
        USING INDEX FK_KOMPL_KTS
);
CREATE INDEX I_KOMPL_SPEC ON KOMPL (ID_SPEC);
CREATE INDEX I_KOMPL_KTS ON KOMPL (ID_KTS, ID_RTP);

CREATE TABLE ZAMENA (
    ID_KTS INTEGER NOT NULL,
    ID_ZAM INTEGER NOT NULL,
    ID_DOK INTEGER NOT NULL,
    CONSTRAINT PK_ZAMENA PRIMARY KEY (ID_KTS, ID_ZAM, ID_DOK) USING INDEX PK_ZAMENA
);

CREATE TABLE RASXOD (
    ID_RAS      INTEGER NOT NULL,
    ID_PART     INTEGER,
    ID_KTS      INTEGER,
    ID_KTS_POST INTEGER,
    ID_UMS      INTEGER,
    KOL_VYD     NUMERIC(9, 3),
    VYDKTO      INTEGER,
    VYDKOMU     INTEGER,
    DATVYD      DATE,
    NAIMD       VARCHAR(50),
    NSKL        INTEGER,
    CONSTRAINT K_ID_RAS PRIMARY KEY (ID_RAS) USING INDEX K_ID_RAS,
    CONSTRAINT FK_RASXOD_KTS FOREIGN KEY (ID_KTS) REFERENCES KTS (ID_KTS)
        USING INDEX FK_RASXOD_KTS
);

-- A value is matched within a kind through the kind of the row it points to.
CREATE TABLE COORD (
    ID_SPR INTEGER NOT NULL,
    VAL_CR VARCHAR(100) NOT NULL
);
CREATE INDEX I_COORD_SPR ON COORD (ID_SPR);
CREATE INDEX I_COORD_VAL ON COORD (VAL_CR);

CREATE TABLE PERSLUG (
    ID_SPR  INTEGER NOT NULL,
    ID_SPAR INTEGER,
    KLASS   SMALLINT,
    TIP     VARCHAR(30),
    NOMER   VARCHAR(30),
    NAME    VARCHAR(130),
    CONSTRAINT PK_PERSLUG PRIMARY KEY (ID_SPR) USING INDEX PK_PERSLUG
);
CREATE INDEX I_PERSLUG_NOMER ON PERSLUG (KLASS, NOMER, ID_SPR);

CREATE TABLE KTS_IZD (
    ID_KTS INTEGER NOT NULL,
    ID_IZD INTEGER NOT NULL,
    CONSTRAINT PK_KTS_IZD PRIMARY KEY (ID_KTS, ID_IZD) USING INDEX PK_KTS_IZD
);
