-- Remittance generations choose the name of their file one at a time: each
-- holds this row from the choice to its commit, so two workstations writing
-- into one folder at the same moment never choose the same name (the second
-- chooses after the first's file is in the folder). Another workstation that
-- gives a recorded file a new name holds it as well. Its one row is written by
-- a later script, once the table is committed.
create table remessavez (
  rvz_codigo              integer not null,
  constraint pk_remessavez primary key (rvz_codigo)
);
