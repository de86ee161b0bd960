-- Medicamentos e prescrições. As cinco posologias de cada médico ficam em
-- colunas med_pos1..med_pos5 seguidas do código do colaborador, criadas
-- quando o médico precisa delas. A linha da prescrição guarda o nome do
-- medicamento como foi prescrito; a via (mto_uso, pit_via) é o índice 0..12
-- da tabela de vias do programa, 12 "VIA ORAL" por padrão.

create sequence gen_medicamentoforma;

create table medicamentoforma (
  mfo_codigo              integer not null,
  mfo_descricao           varchar(60),
  mfo_jeito               varchar(60),
  constraint pk_medicamentoforma primary key (mfo_codigo)
);

create sequence gen_medicamento;

create table medicamento (
  mto_codigo              integer not null,
  mto_nome                varchar(80) not null,
  mto_uso                 smallint default 12,
  mfo_codigo              integer,
  constraint pk_medicamento primary key (mto_codigo),
  constraint fk_medicamento_forma foreign key (mfo_codigo) references medicamentoforma (mfo_codigo)
);

create index ix_medicamento_nome on medicamento (mto_nome);

create sequence gen_prescricao;

create table prescricao (
  pre_codigo              integer not null,
  pes_codigo              integer,
  dep_codigo              integer default 0,
  col_codigo              integer,
  pre_data                date,
  pre_hora                varchar(5),
  agm_codigo              integer,
  esp_codigo              integer,
  pre_obs                 blob sub_type text,
  constraint pk_prescricao primary key (pre_codigo),
  constraint fk_prescricao_medico foreign key (col_codigo) references colaborador (col_codigo),
  constraint fk_prescricao_agendamento foreign key (agm_codigo) references agmedica (agm_codigo),
  constraint fk_prescricao_especialidade foreign key (esp_codigo) references especialidade (esp_codigo)
);

create index ix_prescricao_paciente on prescricao (pes_codigo, dep_codigo);

-- mfo_codigo da linha é 0 quando a prescrição não dá forma: sem vínculo.
create table prescricaoitem (
  pre_codigo              integer not null,
  pit_codigo              integer not null,
  mto_codigo              integer,
  mto_descricao           varchar(80),
  pit_apresentacao        varchar(60),
  pit_qtde                numeric(15,2),
  mfo_codigo              integer,
  pos_codigo              integer,
  pos_obs                 integer,
  pit_via                 smallint default 12,
  pit_posologia           varchar(80),
  pit_posologia2          varchar(80),
  pit_posologia3          varchar(80),
  pit_posologia4          varchar(80),
  pit_posologia5          varchar(80),
  pit_obs                 varchar(500),
  pit_imprimejunto        smallint default 0,
  constraint pk_prescricaoitem primary key (pre_codigo, pit_codigo),
  constraint fk_prescricaoitem_prescricao foreign key (pre_codigo) references prescricao (pre_codigo)
    on delete cascade,
  constraint fk_prescricaoitem_medicamento foreign key (mto_codigo) references medicamento (mto_codigo)
);
