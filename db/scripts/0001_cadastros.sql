-- Cadastros básicos: configuração, empresas, colaboradores e seus vínculos,
-- níveis de permissão, emitentes, feriados, tarefas, cobrança, registros
-- simples e metas.

-- Configuração (linha única, cfg_codigo = 1)

create table config (
  cfg_codigo                 integer not null,
  -- contas do plano de contas usadas na geração de títulos
  cfg_plcmensalidade         integer,
  cfg_plctxadesao            integer,
  cfg_plcremocao             integer,
  cfg_plcfuneral             integer,
  cfg_plctarbancaria         integer,
  cfg_plcabona               integer,
  cfg_plcemprestimo          integer,
  cfg_plcreneg               integer,
  cfg_tpimpreqmedica         smallint default 0,
  -- imagens
  cfg_logo                   blob sub_type binary,
  cfg_imaux                  blob sub_type binary,
  cfg_imreqmedica            blob sub_type binary,
  -- parâmetros
  cfg_qtdepclaut             integer default 0,
  cfg_idadelimite            integer default 0,
  -- endereço do serviço de SMS, gravado cifrado (hex): cabe bem mais que a URL
  cfg_websms                 varchar(2000),
  cfg_tpagendamento          smallint default 0,
  cfg_tpordemcarne           smallint default 0,
  cfg_qtdediaatcad           integer,
  cfg_permlctoretroativo     integer default 0,
  cfg_cxnegativo             smallint default 0,
  cfg_recaposrec             smallint default 0,
  cfg_imprecmen              smallint default 0,
  cfg_infadrelfec            smallint default 0,
  cfg_qtdepclmon             integer default 0,
  -- hh:mm:ss
  cfg_horamon                varchar(8),
  cfg_cpfobrigatorio         smallint default 0,
  cfg_descrecebimento        smallint default 0,
  cfg_modagenda              smallint default 0,
  cfg_modfuntalivex          smallint default 0,
  cfg_modconvenio            smallint default 0,
  cfg_modvenda               smallint default 0,
  cfg_dtconctransf           smallint default 0,
  cfg_permitetrocaconvenio   smallint default 0,
  cfg_smsboasvindas          smallint default 0,
  cfg_permitealtcarencia     smallint default 0,
  cfg_buscartodosassociados  smallint default 0,
  cfg_reaberturacaixa        smallint default 0,
  -- definidos na instalação, sem tela de edição
  cfg_hrexpediente           smallint default 0,
  cfg_prtfilho               varchar(100),
  cfg_appcliente             smallint default 0,
  cfg_codcliente             varchar(30),
  cfg_preconsulta            blob sub_type text,
  cfg_qtdepclimpcarne        integer default 0,
  cfg_dtvctodiamovcc         smallint default 0,
  -- número do último script de banco aplicado
  cfg_versao                 integer default 0,
  constraint pk_config primary key (cfg_codigo)
);

-- Empresas

create sequence gen_empresa;

create table empresa (
  emp_codigo            integer not null,
  emp_razao             varchar(100),
  emp_fantasia          varchar(100),
  emp_cnpj              varchar(20),
  emp_ie                varchar(20),
  emp_endereco          varchar(100),
  emp_numero            varchar(10),
  emp_complemento       varchar(60),
  emp_bairro            varchar(60),
  emp_cep               varchar(10),
  cid_codigo            integer,
  emp_fone              varchar(20),
  emp_fax               varchar(20),
  emp_vlrremocao        numeric(15,2) default 0,
  emp_vlrtxadesao       numeric(15,2) default 0,
  emp_global            smallint default 0,
  ctc_codigo            integer default 0,
  emp_parametro         varchar(20),
  emp_coltarefa         integer,
  emp_diascarcad        integer default 0,
  emp_diascaratraso     integer default 0,
  -- nome do generator que numera os contratos dos associados da empresa
  emp_geradorassoc      varchar(63),
  emp_alteratxadesao    smallint default 0,
  emp_docauxassociado   smallint default 0,
  emp_guiaconsulta      smallint default 0,
  emp_mailsmtp          varchar(1000),
  emp_mailusuario       varchar(1000),
  -- senha cifrada: dois dígitos hex por caractere mais a semente
  emp_mailsenha         varchar(2048),
  emp_mailporta         varchar(10),
  emp_mailssl           smallint default 0,
  emp_mailtls           smallint default 0,
  emp_ipmensageiro      varchar(60),
  emp_portamensageiro   varchar(10),
  emp_qtdeviarecibo     integer,
  -- situações de cheque com significado para a empresa
  chs_padrao            integer,
  chs_devolvido         integer,
  chs_transito          integer,
  chs_baixado           integer,
  chs_repasse           integer,
  -- sem default: empresa nova fica com situação vazia, que vale como ativa
  emp_situacao          smallint,
  constraint pk_empresa primary key (emp_codigo)
);

-- Níveis de permissão

create sequence gen_nivelpermissao;

create table nivelpermissao (
  nvp_codigo     integer not null,
  nvp_descricao  varchar(100),
  -- 179 linhas de 30 caracteres "0"/"1" separadas por CR
  nvp_acesso     blob sub_type text,
  constraint pk_nivelpermissao primary key (nvp_codigo)
);

-- Colaboradores

create sequence gen_colaborador;

create table colaborador (
  col_codigo              integer not null,
  col_nome                varchar(100),
  col_cep                 varchar(10),
  col_endereco            varchar(100),
  col_numero              varchar(15),
  col_complemento         varchar(60),
  col_bairro              varchar(60),
  cid_codigo              integer,
  col_cpf                 varchar(20),
  col_rg                  varchar(20),
  col_fone                varchar(20),
  col_celular             varchar(20),
  col_cnh                 varchar(15),
  col_ctps                varchar(15),
  col_titeleitor          varchar(20),
  col_ctmilitar           varchar(15),
  col_funcao              varchar(60),
  -- o campo da tela aceita até 5000 caracteres
  col_email               varchar(5000),
  col_dtadmissao          date,
  col_dtdemissao          date,
  col_dtnascimento        date,
  col_situacao            smallint,
  emp_codigo              integer,
  -- lista de códigos de empresa separados por vírgula, usada dentro de um "in"
  emp_visualiza           varchar(200),
  col_usuario             varchar(60),
  col_senha               varchar(60),
  col_senhatablet         varchar(60),
  col_paramentro          varchar(10),
  nvp_codigo              integer,
  col_gerenteexclusao     smallint default 0,
  col_atsolicitacaocad    smallint default 0,
  col_rendimento          numeric(15,2) default 0,
  col_bxcarteira          smallint default 0,
  col_telacobranca        smallint default 0,
  col_geratarefa          smallint default 0,
  plc_codigo              integer,
  col_comissao            numeric(15,4) default 0,
  pes_codigo              integer,
  reg_codigo              integer,
  col_gestor              integer,
  equ_codigo              integer,
  col_comissaovenda       numeric(15,4) default 0,
  cta_codigo              integer,
  col_relglobal           smallint default 0,
  col_alterahist          smallint default 0,
  col_impcontrato         varchar(255),
  col_previewcontrato     smallint,
  col_impcarterinha       varchar(255),
  col_previewcarterinha   smallint,
  col_impcarne            varchar(255),
  col_previewcarne        smallint,
  col_miniimpressora      varchar(255),
  col_previewremautrec    smallint,
  -- sem default: vazio é lido como "imprimir após receber"
  col_impaposreceber      smallint,
  col_pcimpreq            varchar(100),
  col_hrinicial           varchar(5),
  col_hrfinal             varchar(5),
  col_hrsabinicial        varchar(5),
  col_hrsabfinal          varchar(5),
  col_msgboas             blob sub_type text,
  grm_codigo              integer,
  col_crm                 varchar(20),
  cai_codigo              integer,
  col_logado              smallint default 0,
  col_excluido            smallint default 0,
  col_dthrexclusao        timestamp,
  constraint pk_colaborador primary key (col_codigo)
);

create index ix_colaborador_usuario on colaborador (col_usuario);
create index ix_colaborador_empresa on colaborador (emp_codigo);
create index ix_colaborador_nivel on colaborador (nvp_codigo);
create index ix_colaborador_grupometa on colaborador (grm_codigo);

-- Vínculos do colaborador: sem linhas = sem restrição.
-- Contas, fornecedores, plano de contas, centros de custo e especialidades
-- ficam em scripts posteriores; só o lado do colaborador é amarrado aqui.

create table colaboradorconta (
  col_codigo  integer not null,
  cta_codigo  integer not null,
  constraint pk_colaboradorconta primary key (col_codigo, cta_codigo),
  constraint fk_colaboradorconta_col foreign key (col_codigo)
    references colaborador (col_codigo) on delete cascade
);

create table colaboradorfornecedor (
  col_codigo  integer not null,
  pes_codigo  integer not null,
  constraint pk_colaboradorfornecedor primary key (col_codigo, pes_codigo),
  constraint fk_colaboradorfornecedor_col foreign key (col_codigo)
    references colaborador (col_codigo) on delete cascade
);

create table colaboradorplanoconta (
  col_codigo  integer not null,
  plc_codigo  integer not null,
  constraint pk_colaboradorplanoconta primary key (col_codigo, plc_codigo),
  constraint fk_colaboradorplanoconta_col foreign key (col_codigo)
    references colaborador (col_codigo) on delete cascade
);

create table colaboradorcentrocusto (
  col_codigo  integer not null,
  ctc_codigo  integer not null,
  constraint pk_colaboradorcentrocusto primary key (col_codigo, ctc_codigo),
  constraint fk_colaboradorcentrocusto_col foreign key (col_codigo)
    references colaborador (col_codigo) on delete cascade
);

create table colaboradorespecialidade (
  col_codigo  integer not null,
  esp_codigo  integer not null,
  constraint pk_colaboradorespecialidade primary key (col_codigo, esp_codigo),
  constraint fk_colaboradorespecialidade_col foreign key (col_codigo)
    references colaborador (col_codigo) on delete cascade
);

create index ix_colaboradorespecialidade_esp on colaboradorespecialidade (esp_codigo);

-- Metas

create sequence gen_grupometa;
create sequence gen_grupometavalor;
create sequence gen_colaboradormeta;

create table grupometa (
  grm_codigo        integer not null,
  grm_descricao     varchar(100),
  grm_excluido      smallint default 0,
  grm_dthrexclusao  timestamp,
  grm_micrologexc   varchar(60),
  constraint pk_grupometa primary key (grm_codigo)
);

-- os meses são apagados e regravados a cada gravação do grupo
create table grupometavalor (
  gmv_codigo        integer not null,
  grm_codigo        integer not null,
  -- MM/AAAA como digitado
  gmv_mesano        varchar(7),
  gmv_valor         numeric(15,2) default 0,
  gmv_dthrinclusao  timestamp default current_timestamp,
  gmv_microlog      varchar(60),
  constraint pk_grupometavalor primary key (gmv_codigo),
  constraint fk_grupometavalor_grupo foreign key (grm_codigo)
    references grupometa (grm_codigo) on delete cascade
);

-- idem: apagadas e regravadas a cada gravação do colaborador
create table colaboradormeta (
  cmt_codigo        integer not null,
  col_codigo        integer not null,
  cmt_mesano        varchar(7),
  cmt_valor         numeric(15,2) default 0,
  cmt_dthrinclusao  timestamp default current_timestamp,
  cmt_microlog      varchar(60),
  constraint pk_colaboradormeta primary key (cmt_codigo),
  constraint fk_colaboradormeta_col foreign key (col_codigo)
    references colaborador (col_codigo) on delete cascade
);

-- Emitentes de cheque

create sequence gen_emitente;

create table emitente (
  emi_codigo          integer not null,
  emi_banco           varchar(20),
  emi_agencia         varchar(20),
  emi_conta           varchar(20),
  emi_nome            varchar(100),
  emi_cpfcnpj         varchar(20),
  emi_rgie            varchar(20),
  emi_microloggerou   varchar(60),
  emi_dthrgerou       timestamp default current_timestamp,
  emi_situacao        smallint,
  constraint pk_emitente primary key (emi_codigo)
);

-- o emitente é localizado por banco, agência e conta do cheque
create index ix_emitente_conta on emitente (emi_banco, emi_agencia, emi_conta);

-- Feriados

create table feriado (
  fer_codigo     integer not null,
  fer_data       date not null,
  fer_descricao  varchar(100),
  -- 0 = feriado de todas as empresas
  emp_codigo     integer default 0 not null,
  constraint pk_feriado primary key (fer_codigo)
);

create index ix_feriado_data on feriado (fer_data);

-- Tarefas

create sequence gen_tarefa;

create table tarefa (
  tar_codigo          integer not null,
  tar_tipo            smallint,
  col_codigo          integer,
  pes_codigo          integer,
  rpg_codigo          integer,
  tar_descricao       varchar(400),
  tar_dtcriacao       date,
  tar_hrcriacao       varchar(5),
  tar_microloggerou   varchar(60),
  tar_dtfinalizacao   date,
  tar_hrfinalizacao   varchar(5),
  constraint pk_tarefa primary key (tar_codigo)
);

create index ix_tarefa_colaborador on tarefa (col_codigo, tar_tipo);
create index ix_tarefa_pessoa on tarefa (pes_codigo);

-- Observações de cobrança

create sequence gen_cobranca;

create table cobranca (
  cob_codigo         integer not null,
  emp_codigo         integer,
  rpg_codigo         integer,
  rpg_parcela        integer,
  cob_obs            blob sub_type text,
  cob_data           date,
  cob_hora           varchar(5),
  cob_dtagendamento  date,
  col_codigo         integer,
  cob_microlog       varchar(60),
  constraint pk_cobranca primary key (cob_codigo)
);

create index ix_cobranca_titulo on cobranca (rpg_codigo, rpg_parcela);
-- contagem dos agendamentos do dia na entrada do usuário
create index ix_cobranca_agendamento on cobranca (cob_dtagendamento, emp_codigo, col_codigo);

-- Registros simples

create sequence gen_cidade;

create table cidade (
  cid_codigo        integer not null,
  cid_descricao     varchar(100),
  cid_uf            varchar(2),
  cid_excluido      smallint default 0,
  cid_dthrexclusao  timestamp,
  cid_micrologexc   varchar(60),
  constraint pk_cidade primary key (cid_codigo)
);

create index ix_cidade_descricao on cidade (cid_descricao);

-- o ramal também tira seu código daqui
create sequence gen_bairro;

create table bairro (
  bai_codigo        integer not null,
  bai_descricao     varchar(100),
  bai_excluido      smallint default 0,
  bai_dthrexclusao  timestamp,
  bai_micrologexc   varchar(60),
  constraint pk_bairro primary key (bai_codigo)
);

create index ix_bairro_descricao on bairro (bai_descricao);

create sequence gen_regiao;

create table regiao (
  reg_codigo        integer not null,
  reg_descricao     varchar(100),
  reg_excluido      smallint default 0,
  reg_dthrexclusao  timestamp,
  reg_micrologexc   varchar(60),
  constraint pk_regiao primary key (reg_codigo)
);

-- cidades da região; rci_codigo é a posição na lista (1, 2, ...)
create table regiaocidade (
  reg_codigo  integer not null,
  rci_codigo  integer not null,
  cid_codigo  integer not null,
  constraint pk_regiaocidade primary key (reg_codigo, rci_codigo),
  constraint fk_regiaocidade_regiao foreign key (reg_codigo)
    references regiao (reg_codigo) on delete cascade,
  constraint fk_regiaocidade_cidade foreign key (cid_codigo)
    references cidade (cid_codigo)
);

create sequence gen_plano;

create table plano (
  pla_codigo            integer not null,
  pla_descricao         varchar(100),
  pla_taxa              numeric(15,4) default 0,
  pla_valor             numeric(15,2) default 0,
  pla_porcentagem       varchar(200),
  pla_texto             blob sub_type text,
  pla_vlrcontrato       numeric(15,2) default 0,
  pla_excluido          smallint default 0,
  pla_dthrexclusao      timestamp,
  pla_micrologexclusao  varchar(60),
  constraint pk_plano primary key (pla_codigo)
);

create sequence gen_equipe;

create table equipe (
  equ_codigo     integer not null,
  equ_descricao  varchar(100),
  constraint pk_equipe primary key (equ_codigo)
);

create sequence gen_setor;

create table setor (
  set_codigo        integer not null,
  set_descricao     varchar(100),
  set_excluido      smallint default 0,
  set_dthrexclusao  timestamp,
  set_micrologexc   varchar(60),
  constraint pk_setor primary key (set_codigo)
);

create sequence gen_parentesco;

create table parentesco (
  prt_codigo        integer not null,
  prt_descricao     varchar(100),
  -- 0 = sem idade limite
  prt_idadelimite   integer default 0,
  prt_excluido      smallint default 0,
  prt_dthrexclusao  timestamp,
  prt_micrologexc   varchar(60),
  constraint pk_parentesco primary key (prt_codigo)
);

create sequence gen_motivocancelamento;

create table motivocancelamento (
  mco_codigo        integer not null,
  mco_descricao     varchar(100),
  mco_excluido      smallint default 0,
  mco_dthrexclusao  timestamp,
  mco_micrologexc   varchar(60),
  constraint pk_motivocancelamento primary key (mco_codigo)
);

create sequence gen_produto;

create table produto (
  pro_codigo      integer not null,
  pro_descricao   varchar(60),
  pro_valor       numeric(15,2) default 0,
  pro_estoque     integer default 0,
  -- 0 produto, 1 serviço
  pro_natureza    smallint default 0,
  -- 1 = produto emprestado aos associados
  pro_emprestimo  smallint default 0,
  constraint pk_produto primary key (pro_codigo)
);

create table ramal (
  ram_codigo     integer not null,
  ram_descricao  varchar(100),
  ram_ramal      varchar(100),
  constraint pk_ramal primary key (ram_codigo)
);
