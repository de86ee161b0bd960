-- One reading of a desk's figures, for the closing, the movement screen, the
-- closing statements and the live sums alike: the desk's own movements.
--
-- caixa_lancamentos lists them, each once:
-- - its movements kept in the desk (bcx_caixa 1 or none) on the desk's
--   account;
-- - its cheques received on that account whose first exit, a deposit or
--   transfer, was written outside any desk (the cheque portfolio, once the
--   desk was closed): money the desk received and handed over with its
--   closing. That exit wrote its debit side on the account the cheque was
--   received on.
-- A cheque moved off by a transfer written in the desk left the desk's view
-- (bcx_caixa 0): that transfer's credit side stands for it, its debit side
-- takes it out. comissao is 1 on the debit of a closing's commission; the
-- movement's own columns come along for the sums.
-- caixa_conta is the desk's account; a desk opened while its owner had no
-- cash account works on the one he has.
--
-- caixa_numeros sums them by means, with the account they were read on. debito leaves out the commission debits
-- (comissaolancada, comissoes of them) and total is the signed sum without
-- them: the closing shows the commission beside the debits.
--
-- The desk's movements are read by the desk's index alone ("+ 0" keeps the
-- account's and the kind's indexes, which hold years of rows, out of it).
--
-- cai_saldoatual (the signed sum of the desk's movements) and
-- cai_transfchequeatual (its cheque transfers) read the same.

set term ^ ;

create trigger caixa_bi_conta for caixa
active before insert position 0
as
begin
  if (new.cta_codigo is null) then
    new.cta_codigo = (select o.cta_codigo from colaborador o where o.col_codigo = new.col_codigo);
end^

create or alter procedure caixa_conta (p_caixa integer)
returns (cta_codigo integer)
as
begin
  select coalesce(c.cta_codigo, o.cta_codigo)
    from caixa c
    left join colaborador o on o.col_codigo = c.col_codigo
   where c.cai_codigo = :p_caixa
    into :cta_codigo;
  suspend;
end^

create or alter procedure caixa_lancamentos (p_caixa integer)
returns (bcx_codigo integer, comissao smallint, bcx_natureza varchar(1), bcx_tipo smallint,
         bcx_valor numeric(15,2), bcx_debcred numeric(15,2))
as
  declare variable v_conta integer;
  declare variable v_baixa integer;
begin
  select cta_codigo from caixa_conta(:p_caixa) into :v_conta;

  for select b.bcx_codigo, b.bcx_natureza, b.bcx_tipo, b.bcx_valor, b.bcx_debcred, b.bxa_codigo
        from bancocaixa b
       where b.cai_codigo = :p_caixa
         and coalesce(b.bcx_caixa, 1) = 1
         and (b.cta_codigo + 0 = :v_conta
              or (b.bcx_tipo + 0 = 2 and b.bcx_natureza = 'C'
                  and (select iif(coalesce(t.cai_codigo, -1) <= 0, t.cta_codigo, null)
                         from bancocaixa t
                        where t.bcx_codigo = (select min(u.bcx_codigo + 0)
                                                from bancocaixa u
                                               where u.bcx_codtransf = b.bcx_codigo
                                                 and u.bcx_tipo + 0 = 6)) = :v_conta))
        into :bcx_codigo, :bcx_natureza, :bcx_tipo, :bcx_valor, :bcx_debcred, :v_baixa
  do
  begin
    comissao = 0;
    if (bcx_natureza = 'D'
        and exists(select 1
                     from baixa x
                     join recpag r on r.rpg_codigo = x.rpg_codigo and r.rpg_parcela = x.rpg_parcela
                    where x.bxa_codigo = :v_baixa
                      and r.rpg_tipo = 0
                      and r.rpg_natureza = 5)) then
      comissao = 1;
    suspend;
  end
end^

create or alter procedure caixa_numeros (p_caixa integer)
returns (conta integer, dinheiro numeric(15,2), cheque numeric(15,2), cartao numeric(15,2), debito numeric(15,2),
         comissaolancada numeric(15,2), comissoes integer, total numeric(15,2), transfcheque numeric(15,2))
as
begin
  select cta_codigo from caixa_conta(:p_caixa) into :conta;
  select coalesce(sum(iif(l.bcx_natureza = 'C' and l.bcx_tipo in (1, 6), coalesce(l.bcx_valor, 0), 0)), 0),
         coalesce(sum(iif(l.bcx_natureza = 'C' and l.bcx_tipo in (2, 5), coalesce(l.bcx_valor, 0), 0)), 0),
         coalesce(sum(iif(l.bcx_natureza = 'C' and l.bcx_tipo = 3, coalesce(l.bcx_valor, 0), 0)), 0),
         coalesce(sum(iif(l.bcx_natureza = 'D' and l.comissao = 0, coalesce(l.bcx_valor, 0), 0)), 0),
         coalesce(sum(iif(l.comissao = 1, coalesce(l.bcx_valor, 0), 0)), 0),
         coalesce(sum(l.comissao), 0),
         coalesce(sum(iif(l.comissao = 0, coalesce(l.bcx_debcred, 0), 0)), 0),
         coalesce(sum(iif(l.bcx_natureza = 'D' and l.bcx_tipo = 6, coalesce(l.bcx_valor, 0), 0)), 0)
    from caixa_lancamentos(:p_caixa) l
    into :dinheiro, :cheque, :cartao, :debito, :comissaolancada, :comissoes, :total, :transfcheque;
  suspend;
end^

set term ; ^

alter table caixa
  alter cai_saldoatual computed by (
    (select n.total - n.comissaolancada from caixa_numeros(caixa.cai_codigo) n)),
  alter cai_transfchequeatual computed by (
    (select n.transfcheque from caixa_numeros(caixa.cai_codigo) n));
