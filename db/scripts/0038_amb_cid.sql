-- Clínica: a tabela AMB de exames (código digitado pelo usuário), a tabela
-- CID de doenças, e os agrupamentos de exames que carregam vários exames de
-- uma vez numa solicitação. Nenhuma linha vem com o programa. As marcas de
-- frequente de cada médico (AMB_FREQ e CID_FREQ seguidos do código do
-- colaborador) são colunas criadas pelo programa quando o médico precisa.

create table amb (
  amb_codigo          integer not null,
  amb_descricao       varchar(60) not null,
  constraint pk_amb primary key (amb_codigo)
);

create table cid (
  cid_codigo          varchar(4) not null,
  cid_descricao       varchar(150),
  constraint pk_cid primary key (cid_codigo)
);

create index ix_cid_descricao on cid (cid_descricao);

create sequence gen_exameagrupamento;

create table exameagrupamento (
  egr_codigo          integer not null,
  egr_descricao       varchar(60) not null,
  constraint pk_exameagrupamento primary key (egr_codigo)
);

-- Os exames de um agrupamento, trocados por inteiro a cada gravação; saem
-- junto com o agrupamento.
create table ambagrupada (
  egr_codigo          integer not null,
  amb_codigo          integer not null,
  constraint pk_ambagrupada primary key (egr_codigo, amb_codigo),
  constraint fk_ambagrupada_grupo foreign key (egr_codigo)
    references exameagrupamento (egr_codigo) on delete cascade,
  constraint fk_ambagrupada_amb foreign key (amb_codigo)
    references amb (amb_codigo)
);
