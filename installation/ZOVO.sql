-- The empty style database of a new installation.
CREATE TABLE printqvk (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  FNames TEXT COLLATE NOCASE,
  FStream BLOB,
  FMemo TEXT,
  FSetId INTEGER,
  RecNumber INTEGER
);
CREATE TABLE printmode (
  PID INTEGER,
  Fnames TEXT COLLATE NOCASE,
  FStream BLOB,
  FMemo TEXT,
  FtypeID INTEGER
);
