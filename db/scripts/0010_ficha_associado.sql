-- Anexos, históricos e notificações do associado; as tabelas que as abas da
-- ficha do associado leem (empréstimos, agenda da clínica, requisições da
-- rede conveniada) e os pré-contratos baixados do aplicativo de vendas.

create sequence gen_pessoaanexo;

create table pessoaanexo (
    pan_codigo          integer not null,
    pes_codigo          integer,
    pan_titulo          varchar(80),
    pan_documento       blob sub_type binary,
    pan_data            date,
    pan_hora            varchar(5),
    pan_ext             varchar(20),
    pan_excluido        smallint default 0,
    constraint pk_pessoaanexo primary key (pan_codigo)
);

create index ix_pessoaanexo_pessoa on pessoaanexo (pes_codigo);

create sequence gen_pessoahistorico;

create table pessoahistorico (
    phi_codigo          integer not null,
    pes_codigo          integer,
    phi_data            date,
    phi_hora            varchar(5),
    phi_computador      varchar(100),
    phi_ip              varchar(40),
    phi_texto           varchar(10000),
    phi_usuario         varchar(60),
    phi_titulo          varchar(400),
    phi_excluido        smallint default 0,
    phi_dthrexclusao    timestamp,
    phi_micrologexc     varchar(60),
    constraint pk_pessoahistorico primary key (phi_codigo)
);

create index ix_pessoahistorico_pessoa on pessoahistorico (pes_codigo);

-- pes_cpf é o CPF como a ficha o mostra, com pontos e hífen
create sequence gen_pessoappnotificacao;

create table pessoappnotificacao (
    pap_codigo          integer not null,
    pap_titulo          varchar(100),
    pap_descricao       varchar(500),
    pap_data            date,
    pap_hora            varchar(5),
    pes_cpf             varchar(20),
    pap_linkimagem      varchar(5000),
    pap_linkvideo       varchar(5000),
    pap_dthrenvioweb    timestamp,
    constraint pk_pessoappnotificacao primary key (pap_codigo)
);

create index ix_pessoappnotificacao_cpf on pessoappnotificacao (pes_cpf);

-- Empréstimos de equipamentos; dep_codigo 0 quando o titular tomou emprestado
create sequence gen_emprestimo;

create table emprestimo (
    ept_codigo              integer not null,
    emp_codigo              integer,
    pes_codigo              integer,
    dep_codigo              integer default 0,
    ept_dtemprestimo        date,
    ept_dtvencimento        date,
    ept_hremprestimo        varchar(5),
    ept_microlemprestimo    varchar(60),
    ept_vlrtotal            numeric(15,2),
    ept_associado           varchar(100),
    ept_dtdevolucao         date,
    ept_hrdevolucao         varchar(5),
    ept_obsdevolucao        varchar(1000),
    ept_micrologdevolucao   varchar(60),
    ept_finalizado          smallint default 0,
    constraint pk_emprestimo primary key (ept_codigo)
);

create index ix_emprestimo_pessoa on emprestimo (pes_codigo);

create table emprestimoproduto (
    ept_codigo          integer not null,
    epr_codigo          integer not null,
    pro_codigo          integer,
    epr_qtde            numeric(15,3),
    epr_subtotal        numeric(15,2),
    epr_total           numeric(15,2),
    constraint pk_emprestimoproduto primary key (ept_codigo, epr_codigo),
    constraint fk_emprestimoproduto_ept foreign key (ept_codigo)
      references emprestimo (ept_codigo) on delete cascade
);

-- Agenda da clínica: agm_status 0 pendente, 1 aguardando, 4 finalizado,
-- -1 desmarcado (sempre com agm_desmarcado 1)
create sequence gen_agmedica;

create table agmedica (
    agm_codigo          integer not null,
    agm_data            date,
    agm_hora            varchar(5),
    col_medico          integer,
    esp_codigo          integer,
    agm_encaixe         smallint default 0,
    agm_desmarcado      smallint default 0,
    agm_pessoa          varchar(100),
    agm_fone            varchar(20),
    pto_codigo          integer,
    agm_status          smallint default 0,
    agm_recebido        smallint default 0,
    pes_codigo          integer,
    dep_codigo          integer,
    agm_sms             smallint,
    agm_obs             varchar(5000),
    agm_emitiunfs       smallint,
    agm_hrchegada       varchar(5),
    agm_hrfinalizacao   varchar(5),
    constraint pk_agmedica primary key (agm_codigo)
);

create index ix_agmedica_pessoa on agmedica (pes_codigo, agm_status);
create index ix_agmedica_medico on agmedica (col_medico, agm_data);

-- Rede conveniada: especialidades, clínicas, médicos e requisições
create sequence gen_especialidade;

create table especialidade (
    esp_codigo          integer not null,
    esp_descricao       varchar(100),
    constraint pk_especialidade primary key (esp_codigo)
);

create sequence gen_clinica;

create table clinica (
    cli_codigo          integer not null,
    cid_codigo          integer,
    cli_nome            varchar(100),
    cli_endereco        varchar(100),
    cli_numero          varchar(15),
    cli_complemento     varchar(100),
    cli_bairro          varchar(100),
    cli_cep             varchar(10),
    cli_fone1           varchar(20),
    cli_fone2           varchar(20),
    cli_fone3           varchar(20),
    constraint pk_clinica primary key (cli_codigo)
);

create sequence gen_medico;

create table medico (
    med_codigo          integer not null,
    med_nome            varchar(100),
    med_conselho        varchar(10),
    med_crm             varchar(20),
    med_rqe             varchar(20),
    med_celular         varchar(20),
    med_situacao        smallint default 1,
    med_divulgar        smallint default 1,
    med_dtatualizacao   date,
    med_vlrparticular   numeric(15,2),
    med_vlrplano        numeric(15,2),
    constraint pk_medico primary key (med_codigo)
);

create sequence gen_requisicaomedica;

create table requisicaomedica (
    rme_codigo          integer not null,
    rme_valor           numeric(15,2) default 0,
    rme_data            date,
    rme_hora            varchar(5),
    med_codigo          integer,
    cli_codigo          integer,
    esp_codigo          integer,
    pes_codigo          integer,
    dep_codigo          integer default 0,
    rme_paciente        varchar(100),
    rme_procedimento    smallint default 0,
    rme_situacao        smallint default 1,
    rme_microlog        varchar(60),
    rme_dthrfinalizacao timestamp,
    constraint pk_requisicaomedica primary key (rme_codigo)
);

create index ix_requisicaomedica_pessoa on requisicaomedica (pes_codigo);

-- Contratos vendidos pelo aplicativo de vendas, à espera de virarem
-- associados. pes_codigo é o código do contrato no serviço de vendas: a
-- mesma venda baixada de novo não entra duas vezes.
create table precontrato (
    pes_codigo              varchar(30) not null,
    pes_tipo                smallint,
    pes_titular             varchar(30),
    pes_nome                varchar(100),
    pes_endereco            varchar(100),
    pes_numero              varchar(15),
    par_codigo              integer,
    cid_codigo              integer,
    pes_cep                 varchar(10),
    pes_email               varchar(500),
    pes_bairro              varchar(100),
    pes_empresa             varchar(100),
    pes_natural             varchar(60),
    pes_dtnascimento        date,
    pes_rg                  varchar(20),
    pes_ssp                 varchar(20),
    pes_cpf                 varchar(20),
    pes_estadocivil         smallint,
    pes_profissao           varchar(60),
    pes_fone                varchar(20),
    pes_celular             varchar(20),
    pes_whatsapp            varchar(20),
    pes_observacao          varchar(5000),
    pes_assinatura          blob sub_type text,
    pes_dtcadastro          date,
    pes_dtprimeiropgto      date,
    pla_codigo              integer,
    pes_tpcontrato          smallint,
    pes_dtdownload          timestamp,
    pes_usarenderecotituar  smallint,
    pes_possuideficiencia   smallint,
    pes_complemento         varchar(100),
    pes_vendedor            varchar(100),
    col_vendedor            integer,
    pes_micrologdownload    varchar(60),
    constraint pk_precontrato primary key (pes_codigo)
);
