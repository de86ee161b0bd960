-- Fechamentos de caixa enviados pelos tablets dos cobradores: o programa do
-- tablet grava o fechamento, as parcelas recebidas e os depósitos; outro
-- programa da empresa lança esses fechamentos nos caixas e grava a situação
-- (0 pendente, 1 fechado, acima de 1 erro).

create table tfechamentocaixa (
    cai_codigo          integer not null,
    col_codigo          integer,
    col_comissao        numeric(15,2),
    plc_codigo          integer,
    col_forn            integer,
    tfc_data            date,
    tfc_hora            varchar(5),
    tfc_credito         numeric(15,2),
    cta_codigo1         integer,
    cta_codigo2         integer,
    cta_codigo3         integer,
    cta_codigo4         integer,
    cta_valor1          numeric(15,2),
    cta_valor2          numeric(15,2),
    cta_valor3          numeric(15,2),
    cta_valor4          numeric(15,2),
    tfc_situacao        integer default 0,
    tfc_lancadosistema  timestamp,
    tfc_versaomonitor   varchar(30),
    constraint pk_tfechamentocaixa primary key (cai_codigo)
);

create index ix_tfechamentocaixa_data on tfechamentocaixa (tfc_data, col_codigo);

create table tmensalidade (
    rpg_codigo          integer not null,
    rpg_parcela         integer not null,
    cai_codigo          integer not null,
    col_codigo          integer,
    pes_codigo          integer,
    pes_nome            varchar(60),
    rpg_dtvencimento    date,
    rpg_dtbaixa         date,
    rpg_dthora          varchar(60),
    rpg_valorbaixado    numeric(15,2),
    rpg_coordenadageo   varchar(5000),
    rpg_dthrinclusao    timestamp,
    rpg_ordembaixa      integer
);

-- sem chave: o tablet pode reenviar uma parcela e a tela mostra o que chegou
create index ix_tmensalidade_caixa on tmensalidade (cai_codigo, rpg_dthrinclusao);

create sequence gen_tconta;

create table tconta (
    tca_codigo          integer not null,
    cai_codigo          integer,
    cta_codigo          integer,
    tca_valor           numeric(15,2),
    tca_nautenticacao   varchar(100),
    constraint pk_tconta primary key (tca_codigo)
);

create index ix_tconta_caixa on tconta (cai_codigo);
