-- Financeiro: plano de contas, centros de custo, contas (caixas e bancos),
-- caixas diários, títulos a pagar/receber com seus centros de custo,
-- baixas, movimentações de conta e histórico de cheques.
--
-- As colunas que o banco mantém sozinho (valores pago/pendente do título,
-- valor com sinal do lançamento, saldo do caixa, total da baixa) são
-- calculadas pelos gatilhos do script 0004; o programa só as lê.
-- Todas as linhas destas tabelas são excluídas de verdade (sem flag de
-- exclusão). O código de caixa -1 significa "sem caixa".

-- Plano de contas

create sequence gen_planoconta;

create table planoconta (
  plc_codigo              integer not null,
  -- número com a máscara 9.99.99.9999; 9 dígitos = conta analítica
  plc_conta               varchar(12),
  plc_descricao           varchar(100),
  -- 'C' ou 'D'; nulo quando não escolhida
  plc_natureza            varchar(1),
  plc_vlrmeta             numeric(15,2) default 0,
  constraint pk_planoconta primary key (plc_codigo)
);

create index ix_planoconta_conta on planoconta (plc_conta);

-- Centros de custo

create sequence gen_centrocusto;

create table centrocusto (
  ctc_codigo              integer not null,
  ctc_descricao           varchar(100),
  constraint pk_centrocusto primary key (ctc_codigo)
);

-- Contas: caixas (cta_tipo 0) e contas correntes (cta_tipo 1) com a
-- configuração de cobrança bancária. Cada conta ganha em tempo de execução
-- os geradores GEN_NNCTA<código>, GEN_REMCTA<código> e gen_retcta<código>
-- e cada colaborador uma coluna CTA_DIRREM<col_codigo>; nada disso é
-- criado aqui.

create sequence gen_conta;

create table conta (
  cta_codigo              integer not null,
  cta_descricao           varchar(100),
  cta_tipo                smallint,
  cta_relglobal           smallint default 0,
  cta_boleto              smallint default 0,
  cta_funeraria           smallint default 0,
  cta_disponiveluso       smallint default 0,
  -- lista de códigos de empresa separados por vírgula
  emp_visualiza           varchar(200),
  -- índice do combo de bancos; -1 quando nunca escolhido
  cta_banco               smallint,
  cta_agencia             varchar(20),
  cta_conta               varchar(20),
  cta_carteira            varchar(10),
  cta_cobranca            varchar(20),
  cta_juros               numeric(15,2) default 0,
  cta_multa               numeric(15,2) default 0,
  cta_diasprotesto        integer default 0,
  cta_convenio            varchar(20),
  cta_instrucoes          varchar(1000),
  cta_cedente             varchar(100),
  cta_cedentecnpj         varchar(20),
  cta_cedenteendereco     varchar(100),
  cta_cedentenumero       varchar(20),
  cta_cedentebairro       varchar(100),
  cta_cedentecidade       varchar(100),
  cta_cedenteestado       varchar(20),
  -- 0 CNAB 240, 1 CNAB 400
  cta_cnab                smallint default 0,
  -- 0 carnê, 1 boleto
  cta_tpimpresso          smallint default 0,
  constraint pk_conta primary key (cta_codigo)
);

-- Caixa diário de cada colaborador

create sequence gen_caixa;

create table caixa (
  cai_codigo              integer not null,
  col_codigo              integer,
  cai_dtabertura          date,
  cai_hrabertura          varchar(5),
  -- a abertura não grava o status: o caixa nasce aberto
  cai_status              smallint default 0,
  cai_dtfechamento        date,
  cai_hrfechamento        varchar(5),
  cai_dinheiro            numeric(15,2),
  cai_cheque              numeric(15,2),
  cai_cartao              numeric(15,2),
  cai_debito              numeric(15,2),
  cai_comissao            numeric(15,2),
  cai_microlog            varchar(60),
  cai_conferido           smallint default 0,
  cai_dtconferencia       date,
  cai_hrconferencia       varchar(5),
  cai_conferenciamicrolog varchar(60),
  -- mantidos pelos gatilhos de bancocaixa
  cai_saldo               numeric(15,2) default 0,
  cai_transfcheque        numeric(15,2) default 0,
  constraint pk_caixa primary key (cai_codigo)
);

create index ix_caixa_colaborador on caixa (col_codigo, cai_dtabertura);
create index ix_caixa_dtfechamento on caixa (cai_dtfechamento);

-- Títulos a pagar e a receber, uma linha por parcela

create sequence gen_recpag;

create table recpag (
  rpg_codigo              integer not null,
  rpg_parcela             integer not null,
  -- 0 a pagar, 1 a receber, 3 absorvido por renegociação
  rpg_tipo                smallint,
  rpg_natureza            smallint,
  rpg_origem              smallint,
  emp_codigo              integer,
  pes_codigo              integer,
  -- preenchidos pelo banco a partir da pessoa (gatilho em 0004)
  pes_natureza            smallint,
  pes_contrato            integer,
  plc_codigo              integer,
  col_codcobrador         integer,
  dep_codigo              integer,
  rpg_dtemissao           date,
  rpg_dtvencimento        date,
  rpg_dtcobranca          date,
  rpg_dtagendamento       date,
  rpg_valor               numeric(15,2),
  rpg_historico           varchar(1000),
  rpg_documento           varchar(30),
  rpg_pcldesc             varchar(10),
  rpg_barras              varchar(20),
  rpg_microloggerou       varchar(60),
  rpg_dthrgerou           timestamp,
  rpg_microlog            varchar(60),
  -- mantidos pelo banco a partir das baixas; os lançamentos avulsos
  -- gravam juros, multa, desconto, valor pago, data e caixa na inclusão
  rpg_juros               numeric(15,2) default 0,
  rpg_multa               numeric(15,2) default 0,
  rpg_desconto            numeric(15,2) default 0,
  rpg_vlrpago             numeric(15,2) default 0,
  rpg_dtbaixa             date,
  rpg_vlrpendente         numeric(15,2),
  rpg_vlrtotal            numeric(15,2),
  rpg_vlrcomissao         numeric(15,2) default 0,
  cai_codigo              integer,
  -- conferência da parcela baixada
  rpg_micrologconferencia varchar(60),
  rpg_dthrconferencia     timestamp,
  -- boleto: nosso número, conta, remessa e retorno; nos títulos de
  -- remoção rem_codigo guarda o número da remoção
  rpg_nossonumero         varchar(30),
  cta_codigo              integer,
  rem_codigo              integer,
  rpg_dtrem               date,
  ret_codigo              integer,
  rpg_dtret               date,
  rpg_ocoboleto           varchar(200),
  rpg_agrupamento         integer,
  rpg_cobobs              integer,
  -- vínculos com agenda médica, empréstimo e fechamento de convênio
  agm_codigo              integer,
  ept_codigo              integer,
  fcv_codigo              integer,
  -- dados da remoção
  rpg_dtremocao           date,
  rpg_hrremocao           varchar(5),
  rpg_enderecoremocao     varchar(500),
  rpg_localremocao        varchar(500),
  rpg_removido            varchar(150),
  rpg_foneremocao         varchar(20),
  rpg_celularremocao      varchar(20),
  constraint pk_recpag primary key (rpg_codigo, rpg_parcela)
);

create index ix_recpag_pessoa on recpag (pes_codigo, pes_natureza);
create index ix_recpag_vlrpendente on recpag (rpg_vlrpendente);
create index ix_recpag_dtvencimento on recpag (rpg_dtvencimento);
create index ix_recpag_dtbaixa on recpag (rpg_dtbaixa);
create index ix_recpag_dtcobranca on recpag (rpg_dtcobranca);
create index ix_recpag_dtemissao on recpag (rpg_dtemissao);
create index ix_recpag_barras on recpag (rpg_barras);
create index ix_recpag_nossonumero on recpag (rpg_nossonumero);
create index ix_recpag_caixa on recpag (cai_codigo);
create index ix_recpag_agrupamento on recpag (rpg_agrupamento);
create index ix_recpag_remessa on recpag (rem_codigo);
create index ix_recpag_retorno on recpag (ret_codigo);
create index ix_recpag_planoconta on recpag (plc_codigo);
create index ix_recpag_empresa on recpag (emp_codigo);
create index ix_recpag_cobrador on recpag (col_codcobrador);
create index ix_recpag_agmedica on recpag (agm_codigo);
create index ix_recpag_emprestimo on recpag (ept_codigo);
create index ix_recpag_convenio on recpag (fcv_codigo);

-- Rateio das parcelas por centro de custo; as partes somam o valor da
-- parcela e cada centro aparece uma vez por parcela

create table rpgctcusto (
  rpg_codigo              integer not null,
  rpg_parcela             integer not null,
  ctc_codigo              integer not null,
  rpc_valor               numeric(15,2),
  constraint pk_rpgctcusto primary key (rpg_codigo, rpg_parcela, ctc_codigo)
);

create index ix_rpgctcusto_centrocusto on rpgctcusto (ctc_codigo);

-- Baixas: uma linha por parcela baixada; o mesmo bxa_codigo cobre todas as
-- parcelas de um recebimento, pagamento, fechamento ou abono, por isso a
-- chave inclui a parcela.
--   bxa_valor    valor baixado da parcela, já incluindo juros e multa
--                cobrados e o desconto concedido
--   bxa_total    quanto a linha efetivamente pagou (mantido pelo banco)
--   cai_codigo   caixa da baixa; -1 sem caixa; nulo no abono

create sequence gen_Baixa;

create table baixa (
  bxa_codigo              integer not null,
  rpg_codigo              integer not null,
  rpg_parcela             integer not null,
  cai_codigo              integer,
  bxa_valor               numeric(15,2) default 0,
  bxa_juros               numeric(15,2) default 0,
  bxa_multa               numeric(15,2) default 0,
  bxa_desconto            numeric(15,2) default 0,
  bxa_total               numeric(15,2),
  bxa_dtbaixa             date,
  bxa_dthrbaixa           timestamp,
  bxa_porccomissao        numeric(15,4) default 0,
  bxa_vlrcomissao         numeric(15,2) default 0,
  bxa_microlog            varchar(60),
  ret_codigo              integer,
  -- só o abono grava a natureza do título
  rpg_natureza            smallint,
  constraint pk_baixa primary key (bxa_codigo, rpg_codigo, rpg_parcela)
);

create index ix_baixa_titulo on baixa (rpg_codigo, rpg_parcela);
create index ix_baixa_caixa on baixa (cai_codigo);
create index ix_baixa_dtbaixa on baixa (bxa_dtbaixa);
create index ix_baixa_retorno on baixa (ret_codigo);

-- Movimentações de caixas e contas; bcx_valor é sempre positivo e
-- bcx_debcred é o valor com sinal mantido pelo banco

create sequence gen_bancocaixa;

create table bancocaixa (
  bcx_codigo              integer not null,
  cta_codigo              integer,
  cai_codigo              integer,
  bxa_codigo              integer,
  bcx_origem              smallint,
  -- 'C' crédito, 'D' débito
  bcx_natureza            varchar(1),
  -- 1 dinheiro, 2 cheque, 3 cartão, 4 cheque de terceiro,
  -- 5 e 6 crédito e débito de transferência de cheque
  bcx_tipo                smallint,
  bcx_situacao            smallint,
  chs_codigo              integer,
  emi_codigo              integer,
  bcx_dtemissao           date,
  bcx_dtvencimento        date,
  bcx_dtconciliacao       date,
  bcx_historico           varchar(5000),
  bcx_valor               numeric(15,2),
  bcx_debcred             numeric(15,2),
  bcx_banco               varchar(20),
  bcx_agencia             varchar(20),
  bcx_conta               varchar(20),
  bcx_ncheque             varchar(20),
  bcx_documento           varchar(30),
  -- 1 o dinheiro ainda está no caixa; vazio conta como 1
  bcx_caixa               smallint,
  bcx_codtransf           integer,
  bcx_ctaaux              integer,
  plc_codigo              integer,
  pes_codigo              integer,
  ret_codigo              integer,
  bcx_microloggerou       varchar(60),
  bcx_dthrgerou           timestamp,
  -- cheque devolvido (só lidos pelo sistema)
  bcx_alineadev           smallint,
  bcx_dtdevolucao         date,
  bcx_coddevolucao        integer,
  bcx_rpgdevolucao        integer,
  bcx_rpgdevolucaoter     integer,
  bcx_codcheter           integer,
  constraint pk_bancocaixa primary key (bcx_codigo)
);

create index ix_bancocaixa_conta on bancocaixa (cta_codigo, bcx_dtemissao);
create index ix_bancocaixa_caixa on bancocaixa (cai_codigo);
create index ix_bancocaixa_baixa on bancocaixa (bxa_codigo);
create index ix_bancocaixa_dtemissao on bancocaixa (bcx_dtemissao);
create index ix_bancocaixa_dtvencimento on bancocaixa (bcx_dtvencimento);
create index ix_bancocaixa_dtconciliacao on bancocaixa (bcx_dtconciliacao);
create index ix_bancocaixa_codtransf on bancocaixa (bcx_codtransf);
create index ix_bancocaixa_tipo on bancocaixa (bcx_tipo);
create index ix_bancocaixa_cheque on bancocaixa (bcx_banco, bcx_agencia, bcx_ncheque);

-- Histórico de eventos de um cheque; apagado junto com a movimentação do
-- cheque, pois sem ela não há o que mostrar

create sequence gen_bancocaixacheque;

create table bancocaixacheque (
  bcc_codigo              integer not null,
  bcx_codigo              integer,
  bcc_evento              varchar(100),
  bcc_obs                 varchar(500),
  bcc_microloggerou       varchar(60),
  bcx_origemestelcto      integer,
  bcc_dthrgerou           timestamp default current_timestamp,
  constraint pk_bancocaixacheque primary key (bcc_codigo),
  constraint fk_bancocaixacheque_bcx foreign key (bcx_codigo)
    references bancocaixa (bcx_codigo) on delete cascade
);

create index ix_bancocaixacheque_origem on bancocaixacheque (bcx_origemestelcto);
