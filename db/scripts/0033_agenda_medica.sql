-- Agenda médica: as colunas que as marcações e o recebimento da consulta
-- gravam, as marcas de encaixe, desmarcado e recebido sempre preenchidas e os
-- vínculos com o médico, a especialidade e o procedimento. Um procedimento é
-- só marcado como excluído: a linha citada por um agendamento não sai.

update agmedica set agm_encaixe = 0 where agm_encaixe is null;
update agmedica set agm_desmarcado = 0 where agm_desmarcado is null;
update agmedica set agm_recebido = 0 where agm_recebido is null;

alter table agmedica alter column agm_encaixe set not null;
alter table agmedica alter column agm_desmarcado set not null;
alter table agmedica alter column agm_recebido set not null;

alter table agmedica
  add agm_dtincagendamento  date,
  add agm_hragendamento     varchar(5),
  add agm_dtaltagendamento  date,
  add col_agendou           integer,
  add agm_repassadomedico   smallint default 0,
  add agm_valor             numeric(15,2) default 0,
  add agm_vlrrepasse        numeric(15,2) default 0,
  add cvo_codigo            integer,
  add agm_especialista      smallint,
  -- 0 paciente do plano, 1 particular
  add agm_convenio          smallint,
  add rpg_codigo            integer;

alter table agmedica add constraint fk_agmedica_medico foreign key (col_medico)
  references colaborador (col_codigo);
alter table agmedica add constraint fk_agmedica_especialidade foreign key (esp_codigo)
  references especialidade (esp_codigo);
alter table agmedica add constraint fk_agmedica_procedimento foreign key (pto_codigo)
  references procedimento (pto_codigo);
