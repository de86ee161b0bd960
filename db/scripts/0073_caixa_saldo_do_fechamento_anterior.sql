-- The desks closed before the closing stored its balance get what their
-- closing showed, rebuilt from what the closing left behind rather than from
-- the live sum, which may already have moved:
-- - the account: the one the desk's last closing booked its commission debit
--   on (the owner's account at that moment); the owner's account now when no
--   closing left one;
-- - the balance: the sum of the desk's movements on that account, plus the
--   desk's cheques that a deposit or transfer moved off that account after
--   the closing (the transfer's debit side sits on that account, written
--   after the closing's commission debit, or after the closing day when there
--   is none). A cheque moved off before the closing was not in its balance.
-- The cheque-transfer total cannot have moved since the closing (a transfer
-- from the desk and its reversal need the desk open): it is the live sum.

set term ^ ;

execute block
as
  declare variable v_caixa integer;
  declare variable v_dono integer;
  declare variable v_dia date;
  declare variable v_conta integer;
  declare variable v_fechou timestamp;
  declare variable v_saldo numeric(15,2);
  declare variable v_cheques numeric(15,2);
begin
  for select cai_codigo, col_codigo, cai_dtfechamento
        from caixa
       where cai_status = 1
        into :v_caixa, :v_dono, :v_dia
  do
  begin
    v_conta = null;
    v_fechou = null;
    select first 1 b.cta_codigo, b.bcx_dthrgerou
      from bancocaixa b
      join baixa x on x.bxa_codigo = b.bxa_codigo
      join recpag r on r.rpg_codigo = x.rpg_codigo and r.rpg_parcela = x.rpg_parcela
     where b.cai_codigo = :v_caixa
       and b.bcx_natureza = 'D'
       and r.rpg_tipo = 0
       and r.rpg_natureza = 5
     order by b.bcx_codigo desc
      into :v_conta, :v_fechou;
    if (v_conta is null) then
    begin
      select cta_codigo from colaborador where col_codigo = :v_dono into :v_conta;
      v_fechou = dateadd(1 day to cast(:v_dia as timestamp));
    end

    select coalesce(sum(bcx_debcred), 0)
      from bancocaixa
     where cai_codigo = :v_caixa
       and cta_codigo = :v_conta
      into :v_saldo;

    select coalesce(sum(k.bcx_debcred), 0)
      from bancocaixa k
     where k.cai_codigo = :v_caixa
       and k.bcx_tipo = 2
       and k.cta_codigo is distinct from :v_conta
       and exists (select 1
                     from bancocaixa t
                    where t.bcx_codtransf = k.bcx_codigo
                      and t.bcx_tipo = 6
                      and t.cta_codigo = :v_conta
                      and t.bcx_dthrgerou > :v_fechou)
      into :v_cheques;

    update caixa
       set cai_saldofechamento = :v_saldo + :v_cheques,
           cai_transfchequefechamento = cai_transfchequeatual
     where cai_codigo = :v_caixa;
  end
end^

set term ; ^
