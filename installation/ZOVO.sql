-- The empty style database of a new installation; an Access file is taken over into the same.

-- One row for each template, with its basic style. An ID is never used twice: numbered styles whose
-- template is gone, as an Access file may bring, must not pass to a new one.
CREATE TABLE printqvk (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  FNames TEXT COLLATE NOCASE,
  FStream BLOB,
  FMemo TEXT,
  FSetId INTEGER,
  RecNumber INTEGER
);
CREATE INDEX printqvk_by_name ON printqvk (FNames);

-- One row for each numbered style.
CREATE TABLE printmode (
  PID INTEGER,
  Fnames TEXT COLLATE NOCASE,
  FStream BLOB,
  FMemo TEXT,
  FtypeID INTEGER
);
CREATE INDEX printmode_by_style ON printmode (PID, FtypeID);
