-- Convênios: os contatos de cada empresa parceira, o preço de cada
-- procedimento por convênio e o fechamento mensal das parcelas dos
-- associados de um convênio.

-- Contatos numerados 1, 2, 3... na ordem da grade; saem com o convênio.
create table conveniocontato (
  cvo_codigo          integer not null,
  cct_codigo          integer not null,
  cct_nome            varchar(80),
  cct_cargo           varchar(80),
  cct_ramal           varchar(20),
  constraint pk_conveniocontato primary key (cvo_codigo, cct_codigo),
  constraint fk_conveniocontato_cvo foreign key (cvo_codigo)
    references convenio (cvo_codigo) on delete cascade
);

-- Preço de um procedimento num convênio: uma linha por par, numerada dentro
-- do convênio; sai com o convênio.
create table convenioprocedimento (
  cvo_codigo          integer not null,
  ctp_codigo          integer not null,
  pto_codigo          integer not null,
  ctp_valor           numeric(15,2) default 0 not null,
  ctp_repassemedico   numeric(15,2),
  constraint pk_convenioprocedimento primary key (cvo_codigo, ctp_codigo),
  constraint uq_convenioprocedimento_pto unique (cvo_codigo, pto_codigo),
  constraint fk_convenioprocedimento_cvo foreign key (cvo_codigo)
    references convenio (cvo_codigo) on delete cascade,
  constraint fk_convenioprocedimento_pto foreign key (pto_codigo)
    references procedimento (pto_codigo)
);

create index ix_convenioprocedimento_pto on convenioprocedimento (pto_codigo);

-- Fechamento mensal: um por convênio e referência "mm/aaaa". Fechado quando
-- fcv_micrologfechamento tem texto.
create sequence gen_fechamentoconvenio;

create table fechamentoconvenio (
  fcv_codigo              integer not null,
  cvo_codigo              integer not null,
  fcv_refente             varchar(7) not null,
  fcv_nfs                 varchar(60),
  fcv_nossonumero         varchar(60),
  cta_codigo              integer not null,
  fcv_vlrmensalidade      numeric(15,2) default 0 not null,
  fcv_vlrremocao          numeric(15,2) default 0 not null,
  fcv_vlrequipamento      numeric(15,2) default 0 not null,
  fcv_vlrtxadesao         numeric(15,2) default 0 not null,
  fcv_vlrrenegociacao     numeric(15,2) default 0 not null,
  fcv_vlrfuneral          numeric(15,2) default 0 not null,
  fcv_vlrsubtotal         numeric(15,2) default 0 not null,
  fcv_percdesconto        numeric(15,2) default 0 not null,
  fcv_vlrdesconto         numeric(15,2) default 0 not null,
  fcv_total               numeric(15,2) default 0 not null,
  fcv_dtcadastro          timestamp,
  fcv_obs                 varchar(10000),
  fcv_micrologcadastro    varchar(60),
  fcv_dtfechamento        timestamp,
  fcv_micrologfechamento  varchar(60),
  constraint pk_fechamentoconvenio primary key (fcv_codigo),
  -- duas estações não gravam dois fechamentos do mesmo mês
  constraint uq_fechamentoconvenio_ref unique (cvo_codigo, fcv_refente),
  constraint fk_fechamentoconvenio_cvo foreign key (cvo_codigo) references convenio (cvo_codigo),
  constraint fk_fechamentoconvenio_cta foreign key (cta_codigo) references conta (cta_codigo),
  constraint ck_fechamentoconvenio_ref check (
    char_length(fcv_refente) = 7 and substring(fcv_refente from 3 for 1) = '/'
    and substring(fcv_refente from 1 for 2) between '01' and '12')
);

-- As parcelas de um fechamento, as retiradas (fcr_situacao 0) inclusive.
create table fechamentoconveniorpg (
  fcv_codigo              integer not null,
  rpg_codigo              integer not null,
  rpg_parcela             integer not null,
  fcr_situacao            smallint default 1 not null,
  rpg_dtvencimento        date,
  rpg_valor               numeric(15,2) default 0 not null,
  rpg_natureza            integer,
  rpg_titular             varchar(100),
  pes_associado           varchar(100),
  pes_contrato            integer,
  pes_codigo              integer,
  fcr_microloginclusao    varchar(60),
  fcr_dthrinclusao        timestamp,
  fcr_dthrexclusao        timestamp,
  fcr_micrologexclusao    varchar(60),
  constraint pk_fechamentoconveniorpg primary key (fcv_codigo, rpg_codigo, rpg_parcela),
  constraint fk_fechamentoconveniorpg_fcv foreign key (fcv_codigo)
    references fechamentoconvenio (fcv_codigo) on delete cascade,
  constraint ck_fechamentoconveniorpg_sit check (fcr_situacao in (0, 1))
);

create index ix_fechamentoconveniorpg_rpg on fechamentoconveniorpg (rpg_codigo, rpg_parcela);

-- A parcela aponta o fechamento que a cobra; nada gravava essa coluna antes.
alter table recpag add constraint fk_recpag_fechamentoconvenio foreign key (fcv_codigo)
  references fechamentoconvenio (fcv_codigo) on delete set null;
