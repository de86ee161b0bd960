-- Tabelas que o cadastro de associados consulta e que ainda não existiam:
-- convênios (empresas parceiras) e lotes de NFS, já na forma final.

create sequence gen_convenio;

create table convenio (
    cvo_codigo          integer not null,
    cvo_pai             integer,
    cid_codigo          integer,
    cvo_nome            varchar(80),
    cvo_cnpj            varchar(20),
    cvo_cep             varchar(10),
    cvo_endereco        varchar(80),
    cvo_numero          varchar(20),
    cvo_complemento     varchar(80),
    cvo_bairro          varchar(80),
    cvo_fone            varchar(20),
    cvo_fax             varchar(20),
    cvo_opcaocobranca   smallint default 0,
    cvo_diafechamento   integer,
    cvo_diavencimento   integer,
    cvo_email           varchar(5000),
    cvo_emailcc         varchar(10000),
    -- naturezas de título (códigos separados por vírgula) da fatura mensal
    cvo_recebiveis      varchar(100),
    cvo_descontoperc    numeric(15,2),
    cvo_obs             varchar(10000),
    cvo_excluido        smallint,
    constraint pk_convenio primary key (cvo_codigo)
);

create index ix_convenio_nome on convenio (cvo_nome);

create sequence gen_lotensf;

create table lotensf (
    lnf_codigo          integer not null,
    lnf_descricao       varchar(100),
    lnf_microlog        varchar(60),
    lnf_dthrcriacao     timestamp,
    lnf_excluido        smallint default 0,
    lnf_dthrexclusao    timestamp,
    lnf_micrologexc     varchar(60),
    constraint pk_lotensf primary key (lnf_codigo)
);
