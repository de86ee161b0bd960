-- Aplicativo do cliente: tipos de unidade, unidades de atendimento com
-- endereço e fones, e os e-mails de contato de cada empresa. Todos são
-- excluídos de fato; um tipo ainda usado por uma unidade não pode sair.

create sequence gen_unidadetipo;

create table unidadetipo (
    uti_codigo          integer not null,
    uti_descricao       varchar(100),
    constraint pk_unidadetipo primary key (uti_codigo)
);

create sequence gen_unidade;

-- fones com a máscara "(99) 9999-9999"; cidade sem chave estrangeira: a
-- lista só mostra unidades cuja cidade existe
create table unidade (
    uni_codigo          integer not null,
    uni_descricao       varchar(100),
    uni_endereco        varchar(100),
    uni_numero          varchar(20),
    uni_bairro          varchar(100),
    uni_complemento     varchar(100),
    uni_fone            varchar(20),
    uni_foneplantao     varchar(20),
    uni_whatsapp        varchar(20),
    cid_codigo          integer,
    uti_codigo          integer,
    constraint pk_unidade primary key (uni_codigo),
    constraint fk_unidade_uti foreign key (uti_codigo) references unidadetipo (uti_codigo)
);

create index ix_unidade_cid on unidade (cid_codigo);

create sequence gen_empresamailapp;

create table empresamailapp (
    emt_codigo          integer not null,
    emt_titulo          varchar(100),
    emt_email           varchar(5000),
    emt_cc              varchar(5000),
    emp_codigo          integer,
    constraint pk_empresamailapp primary key (emt_codigo)
);
