-- The single session's mark names the connection that set it and the
-- database user it came in with: a login finding the mark of a connection
-- the engine no longer has (a program that died, a workstation switched off)
-- takes it over instead of waiting for someone to release it. A mark without
-- a connection (set before this version) is told apart by nothing and stays
-- until it is released.
alter table colaborador add col_logadoconexao bigint;
alter table colaborador add col_logadousuario varchar(63);
