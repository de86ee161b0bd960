-- Financeiro: o que o banco passa a garantir sozinho.
--
-- * Um caixa por colaborador e dia de abertura.
-- * Uma baixa só existe para um título que existe; o rateio por centro de
--   custo pertence à parcela e sai junto com ela.
-- * Plano de contas, centro de custo e conta não são excluídos enquanto algo
--   os usa: títulos, rateios, lançamentos, pessoas, empresas, colaboradores
--   (e suas listas de permitidos) e a configuração. A recusa é do próprio
--   banco, por gatilho e não por chave estrangeira, porque várias dessas
--   colunas guardam 0 para "nenhum".
-- * Um título sem baixa conserva o que a sua inclusão gravou (os lançamentos
--   avulsos gravam data da baixa, caixa e valor pago) até existir uma baixa;
--   só a exclusão da última baixa (estorno) reabre o título.

alter table caixa add constraint uq_caixa_colaborador_dia unique (col_codigo, cai_dtabertura);

alter table baixa add constraint fk_baixa_recpag foreign key (rpg_codigo, rpg_parcela)
  references recpag (rpg_codigo, rpg_parcela);

alter table rpgctcusto add constraint fk_rpgctcusto_recpag foreign key (rpg_codigo, rpg_parcela)
  references recpag (rpg_codigo, rpg_parcela) on delete cascade;

create index ix_recpag_conta on recpag (cta_codigo);
create index ix_bancocaixa_planoconta on bancocaixa (plc_codigo);
create index ix_bancocaixa_contaaux on bancocaixa (bcx_ctaaux);

create exception ex_registro_em_uso 'Registro em uso.';

set term ^ ;

-- Depois de recpag_biu (posição 0): numa alteração de um título sem baixa,
-- o que a inclusão gravou volta, a menos que a alteração venha da exclusão
-- da última baixa (baixa_aiud põe a chave do título no contexto da
-- transação enquanto o atualiza).
create trigger recpag_bu_sem_baixa for recpag
active before update position 1
as
begin
  if (rdb$get_context('USER_TRANSACTION', 'VELKOR_REABRE_TITULO')
        is distinct from old.rpg_codigo || '/' || old.rpg_parcela
      and not exists(select 1 from baixa b
                      where b.rpg_codigo = new.rpg_codigo
                        and b.rpg_parcela = new.rpg_parcela)) then
  begin
    new.rpg_juros = coalesce(old.rpg_juros, 0);
    new.rpg_multa = coalesce(old.rpg_multa, 0);
    new.rpg_desconto = coalesce(old.rpg_desconto, 0);
    new.rpg_vlrpago = coalesce(old.rpg_vlrpago, 0);
    new.rpg_dtbaixa = old.rpg_dtbaixa;
    new.cai_codigo = old.cai_codigo;
    new.rpg_vlrcomissao = coalesce(old.rpg_vlrcomissao, 0);
    new.rpg_vlrtotal = coalesce(new.rpg_valor, 0) + new.rpg_juros
                       + new.rpg_multa - new.rpg_desconto;
    new.rpg_vlrpendente = maxvalue(new.rpg_vlrtotal - new.rpg_vlrpago, 0);
  end
end^

-- A exclusão (ou a mudança de título) de uma baixa avisa recpag_bu_sem_baixa
-- de que o título antigo pode ter ficado sem baixas e deve reabrir.
alter trigger baixa_aiud
as
  declare variable r integer;
begin
  if (inserting or updating) then
    update recpag set rpg_valor = rpg_valor
     where rpg_codigo = new.rpg_codigo
       and rpg_parcela = new.rpg_parcela;

  if (deleting
      or (updating and (new.rpg_codigo is distinct from old.rpg_codigo
                        or new.rpg_parcela is distinct from old.rpg_parcela))) then
  begin
    r = rdb$set_context('USER_TRANSACTION', 'VELKOR_REABRE_TITULO', old.rpg_codigo || '/' || old.rpg_parcela);
    update recpag set rpg_valor = rpg_valor
     where rpg_codigo = old.rpg_codigo
       and rpg_parcela = old.rpg_parcela;
    r = rdb$set_context('USER_TRANSACTION', 'VELKOR_REABRE_TITULO', null);
  end
end^

-- Exclusões recusadas enquanto o código está em uso.

create trigger planoconta_bd for planoconta
active before delete position 0
as
begin
  if (exists(select 1 from recpag where plc_codigo = old.plc_codigo)
      or exists(select 1 from bancocaixa where plc_codigo = old.plc_codigo)
      or exists(select 1 from colaborador where plc_codigo = old.plc_codigo)
      or exists(select 1 from colaboradorplanoconta where plc_codigo = old.plc_codigo)
      or exists(select 1 from config
                 where old.plc_codigo in (cfg_plcmensalidade, cfg_plctxadesao, cfg_plcremocao,
                                          cfg_plcfuneral, cfg_plctarbancaria, cfg_plcabona,
                                          cfg_plcemprestimo, cfg_plcreneg))) then
    exception ex_registro_em_uso 'Esse plano de contas está em uso e não pode ser excluído.';
end^

create trigger centrocusto_bd for centrocusto
active before delete position 0
as
begin
  if (exists(select 1 from rpgctcusto where ctc_codigo = old.ctc_codigo)
      or exists(select 1 from pessoa where ctc_codigo = old.ctc_codigo)
      or exists(select 1 from empresa where ctc_codigo = old.ctc_codigo)
      or exists(select 1 from colaboradorcentrocusto where ctc_codigo = old.ctc_codigo)) then
    exception ex_registro_em_uso 'Esse centro de custo está em uso e não pode ser excluído.';
end^

create trigger conta_bd for conta
active before delete position 0
as
begin
  if (exists(select 1 from bancocaixa where cta_codigo = old.cta_codigo or bcx_ctaaux = old.cta_codigo)
      or exists(select 1 from recpag where cta_codigo = old.cta_codigo)
      or exists(select 1 from pessoa where cta_boleto = old.cta_codigo)
      or exists(select 1 from colaborador where cta_codigo = old.cta_codigo)
      or exists(select 1 from colaboradorconta where cta_codigo = old.cta_codigo)) then
    exception ex_registro_em_uso 'Essa conta está em uso e não pode ser excluída.';
end^

set term ; ^
