-- Agenda médica: um horário marcado (não desmarcado, fora dos encaixes) é de
-- um só paciente por médico, data e hora, em qualquer especialidade. O índice
-- é calculado: as outras linhas (desmarcadas e encaixes) dão nulo e ficam de
-- fora. Marcações repetidas de antes viram encaixes, para não perder nenhum
-- paciente: a mais antiga fica no horário.

update agmedica a set a.agm_encaixe = 1
 where a.agm_desmarcado = 0 and a.agm_encaixe = 0
   and exists (select 1 from agmedica b
                where b.col_medico = a.col_medico and b.agm_data = a.agm_data and b.agm_hora = a.agm_hora
                  and b.agm_desmarcado = 0 and b.agm_encaixe = 0 and b.agm_codigo < a.agm_codigo);

create unique index uq_agmedica_horario on agmedica computed by (
  case when agm_desmarcado = 0 and agm_encaixe = 0
       then col_medico || '|' || agm_data || '|' || agm_hora end);
