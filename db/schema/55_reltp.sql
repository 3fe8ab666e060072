-- RELTP: the nodes of the technological process tree; children are read by parent and kind.

CREATE TABLE RELTP (
    ID_RTP INTEGER NOT NULL,
    ID_ROD INTEGER,
    PRIZ   SMALLINT,
    ID_MTP INTEGER,
    CONSTRAINT PK_RELTP PRIMARY KEY (ID_RTP) USING INDEX PK_RELTP
);

CREATE INDEX I_RELTP_ROD ON RELTP (ID_ROD, PRIZ, ID_RTP);
