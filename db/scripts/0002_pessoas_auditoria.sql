-- Pessoas (associados e fornecedores), dependentes, trilhas de auditoria
-- e perfis de tela por usuário.

create sequence gen_associado;
create sequence gen_fornecedor;
create sequence gen_logsql;
create sequence gen_logapp;
create sequence gen_pessoaevento;
create sequence gen_agmedicaevento;

-- Associados (natureza 1, gen_associado) e fornecedores (natureza 2,
-- gen_fornecedor) vêm de geradores diferentes: o mesmo código pode existir
-- nas duas naturezas, por isso a natureza faz parte da chave.
create table pessoa (
    pes_codigo                   integer not null,
    pes_natureza                 smallint not null,
    pes_contrato                 integer,
    pes_titular                  integer,
    pes_tipo                     smallint,
    pes_nome                     varchar(100),
    pes_razao                    varchar(100),
    -- lido pelas listas de fornecedores e contas a pagar; nunca gravado
    pes_razfant                  computed by (
        case
            when coalesce(trim(pes_razao), '') = '' then pes_nome
            when coalesce(trim(pes_nome), '') = '' or pes_nome = pes_razao then pes_razao
            else pes_razao || ' - ' || pes_nome
        end),
    pes_cpfcnpj                  varchar(20),
    pes_rgie                     varchar(20),
    pes_dtnascimento             date,
    pes_estcivil                 smallint,
    pes_sexo                     smallint,
    pes_naturalidade             varchar(60),
    pes_profissao                varchar(60),
    pes_proempresa               varchar(60),
    pes_limite                   numeric(15,2),

    pes_endereco                 varchar(100),
    pes_numero                   varchar(15),
    pes_referencia               varchar(100),
    pes_bairro                   varchar(100),
    bai_codigo                   integer,
    cid_codigo                   integer,
    pes_cep                      varchar(10),
    pes_fone                     varchar(20),
    pes_celular                  varchar(20),
    pes_whatsapp                 varchar(20),
    pes_fax                      varchar(20),
    pes_sac                      varchar(20),
    pes_email                    varchar(500),
    pes_nrota                    integer,

    pes_localcobassoc            smallint,
    pes_cobendereco              varchar(60),
    pes_cobnumero                varchar(15),
    bai_cobcodigo                integer,
    pes_cobfone                  varchar(20),

    pla_codigo                   integer,
    emp_codigo                   integer,
    col_codvendedor              integer,
    col_codcobrador              integer,
    col_codcobradorbkp           integer,
    col_cadastrou                integer,
    ctc_codigo                   integer,
    cta_boleto                   integer,
    pes_tpcarne                  smallint,
    pes_qtdepcl                  integer,
    pes_dtvencimento             date,
    pes_origem                   varchar(500),
    lnf_codigo                   integer,
    pes_sel                      smallint,

    pes_dtcadastro               date,
    pes_dtcadaux                 date,
    pes_dtcarencia               date,
    pes_dtultatcad               date,
    pes_situacao                 smallint,
    pes_natbloqueio              smallint,
    pes_dtcancelamento           date,
    mco_codigo                   integer,
    pes_crtldocassoc             smallint,
    pes_problemacad              smallint,
    pes_atcadastro               smallint,
    pes_scpc                     smallint,
    pes_scpcdata                 date,
    pes_excluido                 smallint default 0,

    pes_mensagem                 varchar(500),
    -- pes_vobs/pes_vhistorico são cópias limitadas (o editor corta em 9.990)
    -- das notas antigas em pes_observacao/pes_historico
    pes_vobs                     varchar(10000),
    pes_vhistorico               varchar(10000),
    pes_observacao               blob sub_type text,
    pes_historico                blob sub_type text,
    pes_foto                     blob sub_type binary,

    pes_socionome                varchar(100),
    pes_sociorg                  varchar(20),
    pes_sociossp                 varchar(20),
    pes_sociocpf                 varchar(20),
    pes_sociodtnasc              date,
    pes_socionatural             varchar(60),
    pes_contrelmennome           varchar(100),
    pes_contrelmenfone1          varchar(20),
    pes_contrelmenfone2          varchar(20),
    pes_contrelmenramal          varchar(10),
    pes_contrelmencel            varchar(20),
    pes_contrelmenmail           varchar(150),

    cvo_codigo                   integer,
    set_codigo                   integer,
    cvo_responsavel              varchar(60),
    cvo_contrato                 varchar(60),
    cvo_cpf                      varchar(20),

    pes_appverprecomed           smallint,
    pes_smsboasvindas            smallint,
    pes_emailboasvindas          smallint,

    pes_dtfalecimento            date,
    pes_dtsepultamento           date,
    pes_hrsepultamento           varchar(5),
    pes_localsepultamento        varchar(500),
    cid_sepultamento             integer,
    pes_feretrosairasepultamento varchar(5000),
    pes_obssepultamento          varchar(5000),

    constraint pk_pessoa primary key (pes_codigo, pes_natureza)
);

create index ix_pessoa_natureza on pessoa (pes_natureza);
create index ix_pessoa_contrato on pessoa (pes_contrato);
create index ix_pessoa_nome on pessoa (pes_nome);
create index ix_pessoa_cpfcnpj on pessoa (pes_cpfcnpj);
create index ix_pessoa_cidade on pessoa (cid_codigo);
create index ix_pessoa_bairro on pessoa (bai_codigo);
create index ix_pessoa_empresa on pessoa (emp_codigo);
create index ix_pessoa_plano on pessoa (pla_codigo);
create index ix_pessoa_cobrador on pessoa (col_codcobrador);
create index ix_pessoa_vendedor on pessoa (col_codvendedor);
create index ix_pessoa_convenio on pessoa (cvo_codigo);
create index ix_pessoa_dtcadastro on pessoa (pes_dtcadastro);
create index ix_pessoa_dtcancelamento on pessoa (pes_dtcancelamento);
create index ix_pessoa_dtfalecimento on pessoa (pes_dtfalecimento);

-- Sem chave estrangeira para pessoa: associados nunca são apagados (só
-- marcados em pes_excluido) e a chave de pessoa inclui a natureza.
-- dep_codigo é o maior + 1 por titular; 0 representa o próprio titular
-- nas tabelas que citam paciente/falecido/tomador.
create table dependente (
    pes_codigo                   integer not null,
    dep_codigo                   integer not null,
    prt_codigo                   integer,
    dep_nome                     varchar(100),
    dep_dtnascimento             date,
    dep_qtderemocao              integer,
    dep_tipo                     smallint,
    dep_dtcadastro               date,
    dep_dtcarencia               date,
    dep_situacao                 smallint,
    pro_codigo                   integer,
    dep_sexo                     smallint,
    dep_estcivil                 smallint,
    dep_profissao                varchar(60),
    dep_religiao                 varchar(60),
    dep_rg                       varchar(20),
    dep_rgorgexp                 varchar(20),
    dep_cpf                      varchar(20),
    dep_endereco                 varchar(100),
    dep_numero                   varchar(15),
    bai_codigo                   integer,
    cid_codigo                   integer,
    dep_cep                      varchar(10),
    dep_fone                     varchar(20),
    dep_celular                  varchar(20),
    dep_email                    varchar(500),
    dep_limite                   numeric(15,2),
    dep_obs                      blob sub_type text,
    dep_foto                     blob sub_type binary,
    dep_appverprecomed           smallint,
    dep_smsboasvindas            smallint,
    dep_excluido                 smallint default 0,

    dep_dtfalecimento            date,
    dep_dtsepultamento           date,
    dep_hrsepultamento           varchar(5),
    dep_localsepultamento        varchar(500),
    cid_sepultamento             integer,
    dep_feretrosairasepultamento varchar(5000),
    dep_obssepultamento          varchar(5000),

    constraint pk_dependente primary key (pes_codigo, dep_codigo)
);

create index ix_dependente_nome on dependente (dep_nome);
create index ix_dependente_cpf on dependente (dep_cpf);
create index ix_dependente_dtfalecimento on dependente (dep_dtfalecimento);

create table logsql (
    log_codigo                   integer not null,
    log_acao                     varchar(1),
    log_data                     date,
    log_hora                     varchar(5),
    log_usuario                  varchar(60),
    log_micro                    varchar(100),
    log_sql                      blob sub_type text,
    log_tela                     varchar(150),
    constraint pk_logsql primary key (log_codigo)
);

create index ix_logsql_data on logsql (log_data);

create table logapp (
    lap_codigo                   integer not null,
    lap_evento                   varchar(200),
    lap_usuario                  varchar(60),
    lap_ip                       varchar(45),
    lap_computador               varchar(100),
    lap_dtevento                 date,
    lap_hrevento                 varchar(5),
    constraint pk_logapp primary key (lap_codigo)
);

create index ix_logapp_dtevento on logapp (lap_dtevento);

-- Histórico de associados e fornecedores; cresce muito, daí a chave de 64 bits.
create table pessoaevento (
    pev_codigo                   bigint not null,
    pes_codigo                   integer,
    pev_data                     date,
    pev_hora                     varchar(5),
    pev_computador               varchar(100),
    pev_ip                       varchar(45),
    pev_evento                   varchar(100),
    pev_texto                    blob sub_type text,
    pev_usuario                  varchar(60),
    pev_tela                     varchar(100),
    pev_mostratelacad            smallint,
    constraint pk_pessoaevento primary key (pev_codigo)
);

create index ix_pessoaevento_pessoa on pessoaevento (pes_codigo);
create index ix_pessoaevento_data on pessoaevento (pev_data);

-- age_texto guarda o comando SQL inteiro que alterou o agendamento.
create table agmedicaevento (
    age_codigo                   integer not null,
    age_evento                   varchar(100),
    agm_codigo                   integer,
    age_colaborador              varchar(60),
    age_data                     date,
    age_hora                     varchar(5),
    age_texto                    blob sub_type text,
    age_computador               varchar(100),
    constraint pk_agmedicaevento primary key (age_codigo)
);

create index ix_agmedicaevento_agenda on agmedicaevento (agm_codigo);

-- usr_codigo é texto: a tela grava o código do usuário convertido em texto.
create table configlista (
    cfl_lista                    varchar(100) not null,
    usr_codigo                   varchar(11) not null,
    cfl_filtro                   integer,
    cfl_parametro                integer,
    cfl_ordem                    integer,
    cfl_direcao                  integer,
    cfl_detalhe                  integer,
    cfl_grid                     blob sub_type text,
    constraint pk_configlista primary key (cfl_lista, usr_codigo)
);

create index ix_configlista_usuario on configlista (usr_codigo);
