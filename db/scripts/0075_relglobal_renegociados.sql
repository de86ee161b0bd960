-- vw_relglobal keeps what was received on a receivable that a renegotiation
-- absorbed afterwards (rpg_tipo 3): the money came into that desk on that day
-- whatever later happened to its title. Receivables add, payables subtract,
-- as before; the other columns are unchanged.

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
 where r.rpg_tipo in (0, 1, 3)
 group by c.cai_codigo, c.col_codigo, col.col_usuario, c.cai_dtabertura,
          b.bxa_dtbaixa, p.plc_conta, p.plc_descricao, p.plc_natureza;
