-- The accounting database's stock as the catalogue reads it: tools held per department,
-- and the selectable procedure that answers one department's rows (ID_OB, KOL first).

CREATE TABLE TOOL_STOCK (
    UCH   INTEGER NOT NULL,
    ID_OB INTEGER NOT NULL,
    KOL   INTEGER,
    CONSTRAINT PK_TOOL_STOCK PRIMARY KEY (UCH, ID_OB) USING INDEX PK_TOOL_STOCK
);

SET TERM ^ ;
CREATE PROCEDURE GETNUMBEROFTOOLS (UCH INTEGER) RETURNS (ID_OB INTEGER, KOL INTEGER) AS
BEGIN
    FOR SELECT ID_OB, KOL FROM TOOL_STOCK WHERE UCH = :UCH ORDER BY ID_OB INTO :ID_OB, :KOL DO
        SUSPEND;
END^
SET TERM ; ^
