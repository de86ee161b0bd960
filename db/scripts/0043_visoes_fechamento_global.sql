-- Visões do fechamento global, refeitas sobre as baixas e os lançamentos.
--
-- vw_relglobal: o resultado de cada caixa por colaborador, data da baixa e
-- conta do plano de contas. Uma linha por caixa, dia da baixa e conta.
--   cai_codigo, col_codigo, cai_dtabertura  do caixa em que a baixa foi feita
--                                           (baixa.cai_codigo)
--   col_usuario                             login do dono do caixa
--   rpg_dtbaixa                             a data da baixa (bxa_dtbaixa): um
--                                           título pago em parcelas, em dias
--                                           ou caixas diferentes, entra em cada
--                                           um com o que cada baixa pagou
--   plc_conta, plc_descricao, plc_natureza  a conta do plano do título
--   valor                                   soma de bxa_total (o que a baixa
--                                           pagou) com sinal: positivo nos
--                                           títulos a receber (rpg_tipo 1),
--                                           negativo nos a pagar (rpg_tipo 0)
-- Um estorno apaga a baixa, e com ela o valor some da visão. A versão anterior
-- lia rpg_vlrpago do título, que soma todas as baixas no caixa da última.
--
-- vw_relccglobal: os lançamentos das contas marcadas para o fechamento global
-- (cta_relglobal = 1), de qualquer tipo de conta.
--   cta_codigo, cta_descricao   a conta do lançamento
--   data                        bcx_dtemissao, a data com que o relatório
--                               também soma o saldo anterior
--   historico, bcx_natureza, bcx_tipo  do lançamento
--   valor                       bcx_debcred, o valor com sinal que o banco
--                               mantém: crédito positivo, débito negativo

create or alter view vw_relglobal (cai_codigo, col_codigo, col_usuario, cai_dtabertura,
                                   rpg_dtbaixa, plc_conta, plc_descricao, plc_natureza,
                                   valor) as
select c.cai_codigo, c.col_codigo, col.col_usuario, c.cai_dtabertura,
       b.bxa_dtbaixa, p.plc_conta, p.plc_descricao, p.plc_natureza,
       sum(iif(r.rpg_tipo = 0, -coalesce(b.bxa_total, 0), coalesce(b.bxa_total, 0)))
  from baixa b
  join recpag r on (r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela)
  join caixa c on (c.cai_codigo = b.cai_codigo)
  left join colaborador col on (col.col_codigo = c.col_codigo)
  left join planoconta p on (p.plc_codigo = r.plc_codigo)
 where r.rpg_tipo in (0, 1)
 group by c.cai_codigo, c.col_codigo, col.col_usuario, c.cai_dtabertura,
          b.bxa_dtbaixa, p.plc_conta, p.plc_descricao, p.plc_natureza;

create or alter view vw_relccglobal (cta_codigo, cta_descricao, data, historico,
                                     bcx_natureza, bcx_tipo, valor) as
select b.cta_codigo, c.cta_descricao, b.bcx_dtemissao, b.bcx_historico,
       b.bcx_natureza, b.bcx_tipo, b.bcx_debcred
  from bancocaixa b
  join conta c on (c.cta_codigo = b.cta_codigo)
 where c.cta_relglobal = 1;
