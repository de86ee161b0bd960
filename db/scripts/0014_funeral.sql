-- Funerárias, funerais e seus itens. Uma funerária em uso por funerais não
-- pode ser excluída (a chave estrangeira recusa; a tela diz por quê).

create sequence gen_funeraria;
create sequence gen_funeral;

create table funeraria (
  fun_codigo    integer not null,
  fun_nome      varchar(60),
  fun_endereco  varchar(60),
  fun_numero    varchar(10),
  fun_bairro    varchar(60),
  cid_codigo    integer,
  fun_fone      varchar(20),
  fun_fax       varchar(20),
  fun_cnpj      varchar(20),
  fun_ie        varchar(20),
  constraint pk_funeraria primary key (fun_codigo)
);

create table funeral (
  ful_codigo          integer not null,
  pes_codigo          integer,
  dep_codigo          integer,
  ful_fpgto           smallint default 0,
  ful_parcela         integer default 0,
  ful_falecido        varchar(100),
  ful_dtsep           date,
  ful_hrsep           varchar(5),
  ful_localsep        varchar(1000),
  ful_obs             varchar(5000),
  ful_subtotal        numeric(15,2) default 0,
  ful_desconto        numeric(15,2) default 0,
  ful_total           numeric(15,2) default 0,
  ful_dtlancamento    date,
  col_codigo          integer,
  ful_hrlancamento    varchar(5),
  ful_pvencimento     date,
  rpg_codigo          integer,
  ful_preparacao      varchar(3),
  ful_complementacao  varchar(200),
  ful_situacao        smallint default 0,
  ful_nomeresp        varchar(100),
  ful_foneresp        varchar(20),
  fun_codigo          integer,
  ful_transladode     varchar(200),
  ful_transladopara   varchar(200),
  ful_quadra          varchar(100),
  ful_lote            varchar(100),
  ful_pagadornome     varchar(100),
  ful_pagadorcpf      varchar(20),
  ful_pagadorrg       varchar(15),
  ful_pagadorfone     varchar(20),
  ful_terceirizado    smallint default 0,
  ful_obstranslado    varchar(10000),
  constraint pk_funeral primary key (ful_codigo),
  constraint fk_funeral_funeraria foreign key (fun_codigo) references funeraria (fun_codigo)
);
create index ix_funeral_rpg on funeral (rpg_codigo);
create index ix_funeral_dtlancamento on funeral (ful_dtlancamento);
create index ix_funeral_dtsep on funeral (ful_dtsep);

create table funeralitens (
  ful_codigo    integer not null,
  fit_codigo    integer not null,
  pro_codigo    integer,
  fit_qtde      numeric(15,3) default 0,
  fit_subtotal  numeric(15,3) default 0,
  fit_total     numeric(15,2) default 0,
  constraint pk_funeralitens primary key (ful_codigo, fit_codigo),
  constraint fk_funeralitens_funeral foreign key (ful_codigo) references funeral (ful_codigo),
  constraint fk_funeralitens_produto foreign key (pro_codigo) references produto (pro_codigo)
);
