-- What an update script has to tell the office (a change it made to data the
-- users chose, which they should look at): the workstation that ran the
-- update shows the notices of the scripts it applied, and they stay here.
create sequence gen_avisoatualizacao;
create table avisoatualizacao (
  ava_codigo   integer not null,
  ava_versao   integer not null,
  ava_data     timestamp default current_timestamp,
  ava_texto    varchar(4000) not null,
  constraint pk_avisoatualizacao primary key (ava_codigo)
);
create index ix_avisoatualizacao_versao on avisoatualizacao (ava_versao);
