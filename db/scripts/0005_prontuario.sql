-- Prontuário médico: uma ficha por paciente (titular com dep_codigo 0 ou um
-- dependente). Criada só pela busca do prontuário, que procura pelo par
-- pes_codigo/dep_codigo; o nome fica como estava na criação.

create sequence gen_prontuario;

create table prontuario (
  pro_codigo              integer not null,
  pes_codigo              integer not null,
  dep_codigo              integer default 0 not null,
  pro_paciente            varchar(100),
  pro_ficha               blob sub_type text,
  pro_alertaprontuario    blob sub_type text,
  pro_alertaprescricao    blob sub_type text,
  constraint pk_prontuario primary key (pro_codigo)
);

create index ix_prontuario_paciente on prontuario (pes_codigo, dep_codigo);
