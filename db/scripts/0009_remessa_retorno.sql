-- Arquivos de remessa e de retorno bancário, lidos pelo detalhamento das
-- baixas de um título. Cada conta de boleto numera os seus arquivos com
-- geradores próprios (GEN_REMCTA<conta>, gen_retcta<conta>), por isso um
-- arquivo é identificado pela conta e pelo número juntos.

create table remessabanco (
  rem_codigo              integer not null,
  cta_codigo              integer not null,
  rem_data                date,
  rem_hora                varchar(5),
  usu_nome                varchar(60),
  rem_arquivo             varchar(500),
  constraint pk_remessabanco primary key (cta_codigo, rem_codigo)
);

create table retornobanco (
  ret_codigo              integer not null,
  cta_codigo              integer not null,
  ret_data                date,
  ret_hora                varchar(5),
  usu_nome                varchar(60),
  ret_arquivo             varchar(500),
  -- o último código de baixa gerado pela importação; ninguém o lê
  bxa_codigo              integer,
  constraint pk_retornobanco primary key (cta_codigo, ret_codigo)
);

create index ix_retornobanco_arquivo on retornobanco (ret_arquivo);
