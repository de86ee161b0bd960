-- The members whose automatic booklet a bank return's import has still to
-- make. The import writes them in its own transaction, together with the
-- money; its booklet step clears each one once his booklet ran. What is left
-- (a workstation that died in that step, a booklet that failed) is run at the
-- next import or start: cpd_conexao is the connection whose import wrote the
-- row, so that a step still running on another workstation is left to it.
-- Each import has rows of its own: two imports of the same member at once
-- never collide; his booklet takes all of his rows off.
create table carnependente (
  cta_codigo              integer not null,
  ret_codigo              integer not null,
  pes_codigo              integer not null,
  cpd_conexao             bigint,
  cpd_data                timestamp default current_timestamp,
  constraint pk_carnependente primary key (cta_codigo, ret_codigo, pes_codigo)
);
create index ix_carnependente_pessoa on carnependente (pes_codigo);
