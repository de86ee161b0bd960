-- A movement took the slot of its connection (mod(current_connection, 16))
-- and waited there for whoever held it. A return of many lines holds its slot
-- for minutes, so a receipt whose connection fell on that slot waited until it
-- was refused with the record in use.
--
-- Now a transaction tells the others which slot it takes: cvg_ocupante holds
-- its number, written and committed apart at once (the slot row itself stays
-- held until the transaction ends, and its own version clears the mark, so a
-- commit leaves the slot free). A movement takes the first slot, from its own
-- on, that no live transaction marked; only when every one is marked does it
-- wait for its own, as before. A mark left by a transaction that was rolled
-- back or whose workstation died is no longer among the active transactions
-- and counts as free. (The monitoring tables show a connection the
-- transactions of its own database user, or of every user for the owner and
-- SYSDBA: with another user per workstation an unseen mark counts as free and
-- the movement waits there, as before.)
--
-- The slot taken is kept in the transaction's context, so that the next
-- movement of the same transaction in the same desk goes to the same slot
-- without asking again. The closing takes every slot through
-- caixa_ocupa_vagas, which records that as well.

alter table caixavaga add cvg_ocupante bigint;

set term ^ ;

create or alter procedure caixa_ocupa_vaga (p_caixa integer)
as
  declare variable v_chave varchar(40);
  declare variable v_vaga smallint;
  declare variable v_propria smallint;
  declare variable v_passo smallint = 0;
  declare variable v_ocupante bigint;
  declare variable v_transacao bigint;
begin
  if (p_caixa is null or p_caixa <= 0) then
    exit;

  v_chave = 'VELKOR_VAGA_' || p_caixa;
  v_vaga = rdb$get_context('USER_TRANSACTION', :v_chave);
  if (v_vaga is null) then
  begin
    -- A desk opened before the slots existed: the desk row, as before.
    if (not exists (select 1 from caixavaga where cai_codigo = :p_caixa)) then
    begin
      update caixa set cai_microlog = cai_microlog where cai_codigo = :p_caixa;
      exit;
    end

    v_propria = mod(current_connection, 16);
    while (v_passo < 16 and v_vaga is null) do
    begin
      v_ocupante = null;
      select cvg_ocupante from caixavaga
       where cai_codigo = :p_caixa and cvg_vaga = mod(:v_propria + :v_passo, 16)
        into :v_ocupante;
      if (row_count > 0 and
          (v_ocupante is null or v_ocupante = current_transaction
           or not exists (select 1 from mon$transactions t where t.mon$transaction_id = :v_ocupante))) then
        v_vaga = mod(v_propria + v_passo, 16);
      v_passo = v_passo + 1;
    end
    if (v_vaga is null) then
      v_vaga = v_propria;

    v_transacao = current_transaction;
    in autonomous transaction do
      update caixavaga set cvg_ocupante = :v_transacao
       where cai_codigo = :p_caixa and cvg_vaga = :v_vaga;
    rdb$set_context('USER_TRANSACTION', :v_chave, :v_vaga);
  end

  -- Also again for a slot already taken: a savepoint undone since then may
  -- have let it go.
  update caixavaga set cvg_transacao = current_transaction, cvg_ocupante = null
   where cai_codigo = :p_caixa and cvg_vaga = :v_vaga;
end^

-- The closing: every slot of the desk, waiting for the movements that hold
-- one; its own movements (the commission) then go to any of them.
create or alter procedure caixa_ocupa_vagas (p_caixa integer)
as
begin
  if (p_caixa is null or p_caixa <= 0) then
    exit;
  update caixavaga set cvg_transacao = current_transaction where cai_codigo = :p_caixa;
  if (row_count > 0) then
    rdb$set_context('USER_TRANSACTION', 'VELKOR_VAGA_' || :p_caixa, mod(current_connection, 16));
end^

set term ; ^
