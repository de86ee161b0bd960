-- Until this version the level editor left out the menu items the
-- configuration, the company or a module hid while the level was made, so a
-- level made before "Tp.Agendamento" became "VARIOS CONVENIOS" (or the
-- clinic, funeral or agreement module, the client app, the desk reopening or
-- the company's charts were switched on) holds no right for them and its
-- staff find them disabled once they show. Such an item is granted (access
-- and every right of its kind, on it and on everything below it, as ticking
-- its parent in the editor does) when the level has no access to it, has the
-- access of its parent, and has the access of every sibling the menu always
-- shows: the parent was ticked whole. A level that left a shown sibling out
-- was made item by item and keeps what it says.
--
-- The groups are the menu as it stands in this version: the hidden item's
-- parent (0: the menu bar), the siblings always shown and the tags of the
-- hidden item and of everything below it. A Tag is written kind digit and
-- line number (1134: kind 1, line 134); the rights of a kind are positions 2
-- onwards (kind 1 six, 2 twenty-nine, 3 two, 4 four, 5 four, 6 one). A
-- level's text is read as the login reads it (179 lines of 30 flags on CR,
-- LF or both; a short or missing line is "0"); a level changed is written
-- back in the editor's form. A text of more than 8,000 characters, which no
-- editor wrote, is left as it is.

set term ^ ;

execute block
as
  declare function concede(b varchar(5370), pai integer, irmaos varchar(400), arvore varchar(400))
    returns varchar(5370)
  as
    declare variable p integer;
    declare variable q integer;
    declare variable tag integer;
    declare variable k integer;
  begin
    -- The hidden item is the first of its tree.
    q = position(',', arvore);
    if (q = 0) then q = char_length(arvore) + 1;
    tag = cast(substring(arvore from 1 for q - 1) as integer);
    if (substring(b from (mod(tag, 1000) - 1) * 30 + 1 for 1) = '1') then return b;
    if (pai > 0 and substring(b from (mod(pai, 1000) - 1) * 30 + 1 for 1) <> '1') then return b;
    p = 1;
    while (p <= char_length(irmaos)) do
    begin
      q = position(',', irmaos, p);
      if (q = 0) then q = char_length(irmaos) + 1;
      tag = cast(substring(irmaos from p for q - p) as integer);
      if (substring(b from (mod(tag, 1000) - 1) * 30 + 1 for 1) <> '1') then return b;
      p = q + 1;
    end
    p = 1;
    while (p <= char_length(arvore)) do
    begin
      q = position(',', arvore, p);
      if (q = 0) then q = char_length(arvore) + 1;
      tag = cast(substring(arvore from p for q - p) as integer);
      k = 1 + decode(tag / 1000, 1, 6, 2, 29, 3, 2, 4, 4, 5, 4, 6, 1, 0);
      b = overlay(b placing rpad('', k, '1') from (mod(tag, 1000) - 1) * 30 + 1 for k);
      p = q + 1;
    end
    return b;
  end

  declare variable v_codigo integer;
  declare variable v_texto varchar(8000);
  declare variable v_linhas varchar(5370);
  declare variable v_novo varchar(5370);
  declare variable v_linha varchar(30);
  declare variable v_saida varchar(5600);
  declare variable v_cr char(1);
  declare variable n integer;
  declare variable i integer;
  declare variable p integer;
  declare variable q integer;
  declare variable v_raiz varchar(100) = '1,11,131,15,30,25,34';
  declare variable v_admin varchar(200) = '71,1035,1036,99,109,129,168,173,59,1178,40,41,149,107,125,127';
begin
  v_cr = ascii_char(13);
  for select nvp_codigo, cast(nvp_acesso as varchar(8000))
        from nivelpermissao
       where nvp_acesso is not null
         and char_length(nvp_acesso) <= 8000
        into :v_codigo, :v_texto
  do
  begin
    v_texto = replace(replace(v_texto, ascii_char(13) || ascii_char(10), v_cr), ascii_char(10), v_cr);
    v_linhas = '';
    n = 0;
    p = 1;
    while (n < 179) do
    begin
      n = n + 1;
      v_linha = '';
      if (p <= char_length(v_texto)) then
      begin
        q = position(v_cr, v_texto, p);
        if (q = 0) then q = char_length(v_texto) + 1;
        v_linha = substring(v_texto from p for minvalue(q - p, 30));
        p = q + 1;
      end
      i = 0;
      while (i < 30) do
      begin
        i = i + 1;
        v_linhas = v_linhas || iif(substring(v_linha from i for 1) = '1', '1', '0');
      end
    end

    v_novo = v_linhas;
    -- Cadastro > Módulo clínica (clinic module), then its Convênio (agreement pricing).
    v_novo = concede(v_novo, 1, '2002,1003,1004,1005,1006,1007,1008,1162,1170,1176,130,1009,1010,1123,12,86',
                     '73,1074,1134,1075,1081,1082,1085,1083,1084');
    v_novo = concede(v_novo, 73, '1074,1075,1081,1082,1085,1083,1084', '1134');
    -- Mod.Clínica, Mod.Funeral and Mód.Convênio on the menu bar.
    v_novo = concede(v_novo, 0, v_raiz, '77,4072,76');
    v_novo = concede(v_novo, 0, v_raiz, '108,1089,1088,1148');
    v_novo = concede(v_novo, 0, v_raiz, '164,1165,1177');
    -- Relatórios > DashBoard and Gráficos (the company's flags).
    v_novo = concede(v_novo, 25, '27,137,28,78,90', '155,156');
    v_novo = concede(v_novo, 25, '27,137,28,78,90', '29,175');
    -- Administrador > App Cliente, Reabertura de caixa, Fechamento de caixa (retroactive).
    v_novo = concede(v_novo, 34, v_admin, '151,157,1158,1159,1160,152,154');
    v_novo = concede(v_novo, 34, v_admin, '39');
    v_novo = concede(v_novo, 34, v_admin, '47');

    if (v_novo <> v_linhas) then
    begin
      v_saida = substring(v_novo from 1 for 30);
      n = 1;
      while (n < 179) do
      begin
        v_saida = v_saida || v_cr || substring(v_novo from n * 30 + 1 for 30);
        n = n + 1;
      end
      update nivelpermissao set nvp_acesso = :v_saida where nvp_codigo = :v_codigo;
    end
  end
end^

set term ; ^
