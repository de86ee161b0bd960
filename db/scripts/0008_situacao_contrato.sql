-- Pedidos de desbloqueio feitos no balcão e o histórico de inclusões e
-- retiradas do associado no SCPC; índices das buscas da lista de associados.

create sequence gen_pessoaliberar;

create table pessoaliberar (
    plb_codigo          integer not null,
    emp_codigo          integer,
    pes_codigo          integer,
    plb_obs             varchar(1000),
    plb_data            date,
    plb_hora            varchar(5),
    plb_microlog        varchar(60),
    col_codigo          integer,
    plb_situacao        smallint default 0,
    col_liberou         integer,
    plb_dtliberou       date,
    plb_hrliberou       varchar(5),
    constraint pk_pessoaliberar primary key (plb_codigo)
);

create index ix_pessoaliberar_pessoa on pessoaliberar (pes_codigo, plb_situacao);
create index ix_pessoaliberar_empresa on pessoaliberar (emp_codigo, plb_situacao);

create sequence gen_pessoascpc;

create table pessoascpc (
    psc_codigo          integer not null,
    pes_codigo          integer,
    psc_dtinclusao      date,
    psc_hrinclusao      varchar(5),
    psc_usuario         varchar(60),
    psc_computador      varchar(100),
    psc_dtnegativacao   date,
    psc_acao            smallint,
    constraint pk_pessoascpc primary key (psc_codigo)
);

create index ix_pessoascpc_pessoa on pessoascpc (pes_codigo);

-- as buscas comparam Upper(coluna)
create index ix_pessoa_upnome on pessoa computed by (upper(pes_nome));
create index ix_pessoa_upendereco on pessoa computed by (upper(pes_endereco));
create index ix_pessoa_upcpf on pessoa computed by (upper(pes_cpfcnpj));
create index ix_pessoa_situacao on pessoa (pes_situacao);
create index ix_dependente_upnome on dependente computed by (upper(dep_nome));

-- oferecidos pelo filtro personalizado da lista de associados
alter table pessoa add pes_proendereco varchar(100);
alter table pessoa add pes_profone varchar(20);
