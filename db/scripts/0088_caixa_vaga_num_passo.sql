-- A movement read a slot's mark and then wrote its own, in two steps: two
-- transactions that read the same free slot at the same instant both marked
-- it and both took it, so one waited for the other (a long import holds its
-- slot for minutes) or failed on the other's mark, and a return import could
-- be refused after all its work.
--
-- Now the mark is taken in one step: a transaction writes it only while the
-- slot is free (no mark, its own, or one of a transaction no longer active),
-- in a transaction apart committed at once. Two taking one slot at the same
-- instant meet on that write: one marks it, the other's write finds it
-- changed and it goes on to the next slot. A slot marked by a live
-- transaction is passed over without waiting. Only when every slot is marked
-- does the movement wait for its own, as before; a slot held longer than the
-- lock wait (a closing, which takes them all) gives its error as before.
-- The monitoring tables are read by each attempt afresh.

set term ^ ;

create or alter procedure caixa_ocupa_vaga (p_caixa integer)
as
  declare variable v_chave varchar(40);
  declare variable v_vaga smallint;
  declare variable v_propria smallint;
  declare variable v_tentada smallint;
  declare variable v_passo smallint = 0;
  declare variable v_marcou integer;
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
    v_transacao = current_transaction;
    while (v_passo < 16 and v_vaga is null) do
    begin
      v_tentada = mod(v_propria + v_passo, 16);
      v_marcou = 0;
      begin
        in autonomous transaction do
        begin
          update caixavaga set cvg_ocupante = :v_transacao
           where cai_codigo = :p_caixa and cvg_vaga = :v_tentada
             and (cvg_ocupante is null or cvg_ocupante = :v_transacao
                  or not exists (select 1 from mon$transactions t
                                  where t.mon$transaction_id = caixavaga.cvg_ocupante));
          v_marcou = row_count;
        end
        when any do
        begin
          -- deadlock (an update conflict after the wait), lock_conflict (no
          -- wait), update_conflict: another transaction wrote the slot first.
          if (gdscode not in (335544336, 335544345, 335544451)) then
            exception;
          v_marcou = 0;
        end
      end
      if (v_marcou > 0) then
        v_vaga = v_tentada;
      v_passo = v_passo + 1;
    end
    if (v_vaga is null) then
      v_vaga = v_propria;
    rdb$set_context('USER_TRANSACTION', :v_chave, :v_vaga);
  end

  -- Also again for a slot already taken: a savepoint undone since then may
  -- have let it go.
  update caixavaga set cvg_transacao = current_transaction, cvg_ocupante = null
   where cai_codigo = :p_caixa and cvg_vaga = :v_vaga;
end^

set term ; ^
