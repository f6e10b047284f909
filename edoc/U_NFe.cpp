/*
 * Builds the electronic-invoice text for a batch of notes and, by the company's settings, writes
 * it to one file, previews a conference print or offers the transmission page. Control sits in
 * gerarNFe, which puts the requested keys into scratch key 1, where the header query looks for its
 * notes. The header query then stays open as the loop's cursor, while the item, title and remark
 * queries are reopened note by note. Each text composed is stored in its own table row and added
 * to the file's text. Scratch key 2 gathers the ids of the notes found, for the print and the
 * transmission question.
 */
#include "edoc/U_NFe.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>

#include "edoc/U_NFeTexto.h"
#include "edoc/U_NFe_Msg.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_NFe* F_NFe = nullptr;

// The factory is handed out by reference, so assigning to the result replaces it for every later
// caller; whatever is put there must still produce a TF_NFe. Being a local static, it is set up at
// the first call and does not depend on the order in which other globals are initialised.
FabricaNFe& CriaNFe() {
  static FabricaNFe fabrica = [](ui::Component* owner) -> TF_NFe* { return new TF_NFe(owner); };
  return fabrica;
}

namespace {

// The notes of the run as the first lookup finds them.
const char* const kNotaSaida =
    "SELECT /*PRG #8110*/ TO_CHAR(NS.NOTA_SAIDA, 'FM000000000') NOTA, LPAD(NVL(NS.SERIE, ' '), 3, '0') SERIE,"
    "       SUBSTR(C.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL, 1, 40) DESTINATARIO"
    "  FROM TALVO_MAT.NOTA_SAIDA NS"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA";

// Header of outgoing notes: the notes of TALVO.CLAUSULA_IN key 1, by number.
// A company postal code missing from the registry, or a note without tax
// rows, drops the note; in production so does a category without fiscal
// validity. A company of the agricultural branch ("AGRI") addresses a note
// with a rural property to the property (PR joined only then); the order's
// delivery place gives record G. A carrier registered without a number is
// replaced in X03/X04 by the client (freight "F") or the company (freight "C").
#define TALVO_NFE_SEM_NUMERO_TRANSP "COALESCE(LENGTH(LTRIM(TALVO.SO_NUMERO(T.CGC), '0')), 0) = 0"
// Chooses one text among three by the carrier. No carrier gives NULL. A number made only of zeros
// counts as missing: stripping them leaves an empty text, which is NULL in Oracle, so the length
// falls back to 0. With any other freight type than "F" or "C" the carrier's own data stays, even
// without a number. The arguments are pasted between string literals, so they must be literals
// themselves.
#define TALVO_NFE_TRANSP(cliente, empresa, transportadora)                                              \
  "CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL "                                             \
  "     WHEN " TALVO_NFE_SEM_NUMERO_TRANSP " AND NS.TIPO_FRETE = 'F' THEN " cliente " "                  \
  "     WHEN " TALVO_NFE_SEM_NUMERO_TRANSP " AND NS.TIPO_FRETE = 'C' THEN " empresa " "                  \
  "     ELSE " transportadora " END "
// The recipient's country from its entity's registry: the central bank's
// code (none when the registry says -1) and the name in capitals; an entity
// without a country is in Brazil.
#define TALVO_NFE_PAIS(coluna, entidade)                                                                 \
  "(SELECT MAX(PA." coluna ") FROM TALVO_VEN.ENTIDADE EPA JOIN TALVO_FIS.PAIS PA ON PA.ID_PAIS = EPA.ID_PAIS " \
  " WHERE EPA.ID_ENTIDADE = " entidade ")"
// MAX makes the inner select return one row even when nothing matches. An entity without a country
// then yields NULL, the comparison with -1 is not true, and NVL supplies '1058'. A registry value
// of -1 takes the first branch and gives a blank instead.
#define TALVO_NFE_CPAIS(entidade)                                                                        \
  "CASE WHEN " TALVO_NFE_PAIS("CODIGO_BACEN", entidade) " = -1 THEN ' ' "                                \
  "     ELSE NVL(TO_CHAR(" TALVO_NFE_PAIS("CODIGO_BACEN", entidade) "), '1058') END"
#define TALVO_NFE_XPAIS(entidade) "NVL(UPPER(" TALVO_NFE_PAIS("DESCRICAO", entidade) "), 'BRASIL')"
// Has to agree with the ID_ENTIDADE column of the query below: the country is looked up for the
// same entity that the note is addressed to, the property's when one is joined and the client's
// otherwise.
#define TALVO_NFE_ENTIDADE_DEST "CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.ID_ENTIDADE ELSE C.ID_ENTIDADE END"
// The tax rows are joined only to sum types 3 and 4 into vPIS and vCOFINS, and that is what the
// GROUP BY is for: a column added outside an aggregate has to be added there too. The item sums
// are separate inner selects, because a note with several tax rows would otherwise count each item
// several times. A single blank stands for a missing value, since Oracle treats an empty text as
// NULL. Amounts are already text here: zero becomes "0.00". gerarNFe reads several columns by
// their alias, so the aliases must stay.
const char* const kNFFaturamento = R"SQL(
SELECT /*PRG #8110*/ NS.ID_NOTA_FISCAL, NS.CODIGO_EMPRESA, NS.SEQUENCIAL_ROMANEIO,
       NS.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, PE.SEQUENCIAL_LOCAL_ENTREGA SEQUENCIAL_LOCAL_ENTREGA,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.ID_ENTIDADE ELSE C.ID_ENTIDADE END ID_ENTIDADE,
       NVL(P.VERSAO_XML_NFE, ' ') versao, NVL(P.FORMATO_IMPRESSAO_DANFE, 1) tpImp,
       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) tpAmb, NVL(P.VERSAO_PROCESSO_EMISSAO_NFE, ' ') verProc,
       'NFe' || NVL(NF.CHAVE_ACESSO, ' ') id, TO_CHAR(TALVO.CODIGO_UF_IBGE(E.UF)) cUF,
       LPAD(NS.SEQUENCIAL_NOTA_SAIDA, 9, '0') cNF, SUBSTR(NVL(NS.CODIGO_NATUREZA_OPERACAO, ' '), 1, 60) natOp,
       '0' indPag, '55' mod, NVL(TALVO.SO_NUMERO(NS.SERIE), '1') serie, NS.NOTA_SAIDA nNF,
       TO_CHAR(NS.DATA_EMISSAO, 'YYYY-MM-DD') dEmi, NVL(TO_CHAR(NS.DATA_SAIDA, 'YYYY-MM-DD'), ' ') dSaiEnt,
       '1' tpNF, TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE) cMunFG, '1' tpEmis, NVL(SUBSTR(NF.CHAVE_ACESSO, 44, 1), ' ') cDV,
       '1' finNFe, '3' procEmi,
       E.RAZAO_SOCIAL xNome, NVL(E.NOME_FANTASIA, ' ') xFant, NVL(E.INSCRICAO_ESTADUAL, ' ') IE, ' ' IEST,
       ' ' IM, ' ' CNAE, LPAD(TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC)), 14, '0') CNPJ,
       NVL(E.ENDERECO, ' ') xLgr, NVL(E.NUMERO, 'SN') nro, ' ' xCpl, NVL(E.BAIRRO, ' ') xBairro,
       TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE) cMun, INITCAP(CIE.DESCRICAO) xMun, E.UF UF, REPLACE(E.CEP, '-', '') CEP,
       '1058' cPais, 'BRASIL' xPais, NVL(TALVO.SO_NUMERO(E.TELEFONE), ' ') fone,
       C.TIPO_PESSOA TIPO_DEST, C.RAZAO_SOCIAL xNomedest,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.INSCRICAO_ESTADUAL, ' ')
            ELSE NVL(C.INSCRICAO_ESTADUAL, ' ') END IEdest,
       NVL(SUBSTR(C.SUFRAMA, 1, 9), ' ') ISUF, CASE WHEN C.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END TAG_E02_03,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN ' '
            WHEN C.TIPO_PESSOA = 'J' THEN LPAD(TALVO.SO_NUMERO(C.CGC), 14, '0')
            ELSE LPAD(TALVO.SO_NUMERO(C.CGC), 11, '0') END CNPJdest,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.ENDERECO, ' ') ELSE NVL(C.ENDERECO, ' ') END xLgrdest,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(C.NUMERO, 'SN') END nrodest, ' ' xCpldest,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'Sem bairro' ELSE NVL(C.BAIRRO, ' ') END xBairrodest,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN '9999999'
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TO_CHAR(CIP.CODIGO_MUNICIPIO_IBGE), ' ')
            ELSE NVL(TO_CHAR(CIC.CODIGO_MUNICIPIO_IBGE), ' ') END cMundest,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN 'Exterior'
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN INITCAP(NVL(NVL(CIP.DESCRICAO, PR.CIDADE), ' '))
            ELSE INITCAP(NVL(CIC.DESCRICAO, C.CIDADE)) END xMundest,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN 'EX'
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(NVL(CIP.UF, PR.UF), ' ')
            ELSE C.UF END UFdest,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(REPLACE(PR.CEP, '-', ''), ' ')
            ELSE NVL(REPLACE(C.CEP, '-', ''), ' ') END CEPdest,
       )SQL" TALVO_NFE_CPAIS(TALVO_NFE_ENTIDADE_DEST) R"SQL( cPaisdest,
       )SQL" TALVO_NFE_XPAIS(TALVO_NFE_ENTIDADE_DEST) R"SQL( xPaisdest,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TALVO.SO_NUMERO(PR.FONE), ' ')
            ELSE NVL(TALVO.SO_NUMERO(C.FONE), ' ') END fonedest,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN ' '
            WHEN C.TIPO_PESSOA = 'J' THEN LPAD(TALVO.SO_NUMERO(C.CGC), 14, '0')
            ELSE LPAD(TALVO.SO_NUMERO(C.CGC), 11, '0') END CNPJentr,
       NVL(LE.ENDERECO, ' ') xLgrentr, NVL(LE.NUMERO, ' ') nroentr, ' ' xCplentr, NVL(LE.BAIRRO, ' ') xBairroentr,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN '9999999' ELSE NVL(TO_CHAR(CIL.CODIGO_MUNICIPIO_IBGE), ' ') END cMunentr,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN 'Exterior' ELSE INITCAP(NVL(NVL(CIL.DESCRICAO, LE.CIDADE), ' ')) END xMunentr,
       CASE WHEN C.TIPO_PESSOA = 'E' THEN 'EX' ELSE NVL(NVL(LE.UF, CIL.UF), ' ') END UFentr,
       TO_CHAR(NVL(NS.BASE_CALCULO_ICMS, 0), 'FM999999999999990.00') vBC_ICMS,
       TO_CHAR(NVL(NS.VALOR_ICMS, 0), 'FM999999999999990.00') vICMS,
       TO_CHAR(NVL((SELECT SUM(I.BASE_ICMS_SUBSTITUICAO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I
                     WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA), 0), 'FM999999999999990.00') vBCST_ICMS,
       TO_CHAR(NVL((SELECT SUM(I.VALOR_ICMS_SUBSTITUICAO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I
                     WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA), 0), 'FM999999999999990.00') vST,
       TO_CHAR(NVL(NS.TOTAL_PRODUTOS, 0), 'FM999999999999990.00') vProd,
       TO_CHAR(CASE WHEN NVL(P.EXIBE_VALOR_FRETE_NFE, 1) = 0 THEN 0 ELSE NVL(NS.VALOR_FRETE, 0) END,
               'FM999999999999990.00') vFrete,
       ' ' vSeg, '0.00' vDesc, ' ' vII,
       TO_CHAR(NVL((SELECT SUM(I.VALOR_IPI) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I
                     WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA), 0), 'FM999999999999990.00') vIPI,
       TO_CHAR(NVL(SUM(CASE WHEN TS.CODIGO_TIPO_IMPOSTO = 3 THEN TS.IMPOSTO_DEBITADO END), 0),
               'FM999999999999990.00') vPIS,
       TO_CHAR(NVL(SUM(CASE WHEN TS.CODIGO_TIPO_IMPOSTO = 4 THEN TS.IMPOSTO_DEBITADO END), 0),
               'FM999999999999990.00') vCOFINS,
       '0.00' vOutro, TO_CHAR(NVL(NS.VALOR_TOTAL, 0), 'FM999999999999990.00') vNF,
       CASE WHEN NS.TIPO_FRETE = 'C' THEN '0' ELSE '1' END modFrete,
       )SQL" TALVO_NFE_TRANSP("C.RAZAO_SOCIAL", "E.RAZAO_SOCIAL", "NVL(T.RAZAO_SOCIAL, ' ')") R"SQL( xNome_TRANS,
       )SQL" TALVO_NFE_TRANSP("CASE WHEN C.TIPO_PESSOA = 'J' THEN NVL(C.INSCRICAO_ESTADUAL, ' ') ELSE ' ' END",
                              "NVL(E.INSCRICAO_ESTADUAL, ' ')",
                              "CASE WHEN T.TIPO_PESSOA = 'F' THEN ' ' ELSE NVL(T.INSCRICAO_ESTADUAL, ' ') END")
    R"SQL( IE_TRANS,
       )SQL" TALVO_NFE_TRANSP("NVL(C.ENDERECO, ' ') || CASE WHEN C.NUMERO IS NOT NULL THEN ', ' || C.NUMERO END",
                              "NVL(E.ENDERECO, ' ') || CASE WHEN E.NUMERO IS NOT NULL THEN ', ' || E.NUMERO END",
                              "NVL(T.ENDERECO, ' ') || CASE WHEN T.NUMERO IS NOT NULL THEN ', ' || T.NUMERO END")
    R"SQL( xEnder_TRANS,
       )SQL" TALVO_NFE_TRANSP("NVL(C.UF, ' ')", "NVL(E.UF, ' ')", "NVL(T.UF, ' ')") R"SQL( UF_TRANS,
       )SQL" TALVO_NFE_TRANSP("NVL(C.CIDADE, ' ')", "NVL(E.CIDADE, ' ')", "NVL(T.CIDADE, ' ')") R"SQL( xMun_TRANS,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'X05|'
            WHEN )SQL" TALVO_NFE_SEM_NUMERO_TRANSP R"SQL( AND NS.TIPO_FRETE = 'F' AND C.TIPO_PESSOA = 'J'
                 THEN 'X04|' || LPAD(TALVO.SO_NUMERO(C.CGC), 14, '0')
            WHEN )SQL" TALVO_NFE_SEM_NUMERO_TRANSP R"SQL( AND NS.TIPO_FRETE = 'F'
                 THEN 'X05|' || LPAD(TALVO.SO_NUMERO(C.CGC), 11, '0')
            WHEN )SQL" TALVO_NFE_SEM_NUMERO_TRANSP R"SQL( AND NS.TIPO_FRETE = 'C'
                 THEN 'X04|' || LPAD(TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC)), 14, '0')
            WHEN T.TIPO_PESSOA = 'F' THEN 'X05|' || LPAD(TALVO.SO_NUMERO(T.CGC), 11, '0')
            ELSE 'X04|' || LPAD(TALVO.SO_NUMERO(T.CGC), 14, '0') END CPF_CNPJ_TRANS,
       NVL(REPLACE(REPLACE(REPLACE(R.PLACA_VEICULO, '-', ''), ' ', ''), '.', ''), ' ') placa,
       NVL(R.UF_PLACA, ' ') UF_placa, ' ' RNTC,
       NVL(TO_CHAR(NS.QUANTIDADE_VOLUMES, 'FM999999999999999'), ' ') qVol, NVL(NS.ESPECIE_VOLUMES, ' ') esp,
       NVL(NS.MARCA, ' ') marca, ' ' nVol,
       CASE WHEN NVL(P.EXIBE_PESO_NFE_SAIDA, 1) = 0 THEN ' '
            ELSE TO_CHAR(NVL(NS.PESO_LIQUIDO, 0), 'FM999999999999990.000') END pesoL,
       CASE WHEN NVL(P.EXIBE_PESO_NFE_SAIDA, 1) = 0 THEN ' '
            ELSE TO_CHAR(NVL(NS.PESO_BRUTO, 0), 'FM999999999999990.000') END pesoB,
       NVL(R.NUMERO_LACRE, ' ') nLacre,
       NVL(SUBSTR(TRIM(REPLACE(REPLACE(NS.OBSERVACAO, CHR(13), ''), CHR(10), '')), 1, 255), ' ') infAdFisco,
       REPLACE(REPLACE(CASE WHEN C.TIPO_PESSOA = 'E'
                            THEN 'País destino: ' || )SQL" TALVO_NFE_XPAIS("C.ID_ENTIDADE") R"SQL( || '. ' END
         || 'Romaneio: ' || NS.SEQUENCIAL_ROMANEIO || '. '
         || CASE WHEN PE.NUMERO_PEDIDO IS NOT NULL THEN 'Nro pedido: ' || PE.NUMERO_PEDIDO || '. ' END
         || CASE WHEN PE.ORDEM_CARREGAMENTO IS NOT NULL THEN 'Seq.: ' || PE.ORDEM_CARREGAMENTO || '. ' END
         || CASE WHEN R.MOTORISTA_NOME IS NOT NULL THEN 'Motorista: ' || R.MOTORISTA_NOME || '. ' END
         || CASE WHEN R.NUMERO_LACRE IS NOT NULL THEN 'Nro lacre: ' || R.NUMERO_LACRE || '. ' END
         || CASE WHEN NS.OBSERVACOES_CORPO IS NOT NULL THEN NS.OBSERVACOES_CORPO || '. ' END,
         CHR(13), ''), CHR(10), '') infCpl
  FROM TALVO_MAT.NOTA_SAIDA NS
  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN TALVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
  JOIN TALVO_FIN.CEP CEPE ON CEPE.CEP = E.CEP
  JOIN TALVO_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEPE.CODIGO_CIDADE
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN TALVO_FIN.CEP CEPC ON CEPC.CEP = C.CEP
  LEFT JOIN TALVO_FIN.CIDADE CIC ON CIC.ID_CIDADE = CEPC.CODIGO_CIDADE
  LEFT JOIN TALVO_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL
                                          AND E.RAMO_ATIVIDADE = 'AGRI'
  LEFT JOIN TALVO_FIN.CEP CEPP ON CEPP.CEP = PR.CEP
  LEFT JOIN TALVO_FIN.CIDADE CIP ON CIP.ID_CIDADE = CEPP.CODIGO_CIDADE
  LEFT JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN TALVO_FIN.CIDADE CIL ON CIL.ID_CIDADE = LE.CODIGO_CIDADE
  JOIN TALVO_FIS.TRIBUTACAO_SAIDA TS ON TS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
 WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)
   AND (NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2 OR NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 1)
 GROUP BY NS.ID_NOTA_FISCAL, NS.CODIGO_EMPRESA, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA,
          P.VERSAO_XML_NFE, P.FORMATO_IMPRESSAO_DANFE, P.IDENTIFICACAO_AMBIENTE_NFE, P.VERSAO_PROCESSO_EMISSAO_NFE,
          NF.CHAVE_ACESSO, E.UF, NS.CODIGO_NATUREZA_OPERACAO, NS.SERIE, NS.NOTA_SAIDA, NS.DATA_EMISSAO,
          NS.DATA_SAIDA, CIE.CODIGO_MUNICIPIO_IBGE, CIE.DESCRICAO, E.RAZAO_SOCIAL, E.NOME_FANTASIA,
          E.INSCRICAO_ESTADUAL, E.CNPJ, E.CGC, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CEP, E.TELEFONE,
          C.TIPO_PESSOA, C.RAZAO_SOCIAL, C.INSCRICAO_ESTADUAL, C.SUFRAMA, C.CGC, C.ENDERECO, C.NUMERO, C.BAIRRO,
          CIC.CODIGO_MUNICIPIO_IBGE, CIC.DESCRICAO, C.CIDADE, C.UF, C.CEP, C.FONE, NS.BASE_CALCULO_ICMS,
          NS.VALOR_ICMS, NS.TOTAL_PRODUTOS, P.EXIBE_VALOR_FRETE_NFE, NS.VALOR_FRETE, NS.VALOR_TOTAL, NS.TIPO_FRETE,
          T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.INSCRICAO_ESTADUAL, T.ENDERECO, T.UF, T.CIDADE,
          T.TIPO_PESSOA, T.CGC, R.PLACA_VEICULO, R.UF_PLACA, NS.QUANTIDADE_VOLUMES, NS.ESPECIE_VOLUMES, NS.MARCA,
          P.EXIBE_PESO_NFE_SAIDA, NS.PESO_LIQUIDO, NS.PESO_BRUTO, R.NUMERO_LACRE, NS.OBSERVACAO,
          PE.NUMERO_PEDIDO, PE.ORDEM_CARREGAMENTO, R.MOTORISTA_NOME, NS.OBSERVACOES_CORPO,
          PE.SEQUENCIAL_LOCAL_ENTREGA, C.ID_ENTIDADE, E.CIDADE, T.NUMERO,
          PR.ID_PROPRIEDADE_RURAL, PR.ID_ENTIDADE, PR.INSCRICAO_ESTADUAL, PR.ENDERECO, PR.CEP, PR.CIDADE, PR.UF,
          PR.FONE, CIP.CODIGO_MUNICIPIO_IBGE, CIP.DESCRICAO, CIP.UF,
          LE.ENDERECO, LE.NUMERO, LE.BAIRRO, LE.CIDADE, LE.UF, CIL.CODIGO_MUNICIPIO_IBGE, CIL.DESCRICAO, CIL.UF
 ORDER BY NS.NOTA_SAIDA
)SQL";
#undef TALVO_NFE_TRANSP
#undef TALVO_NFE_SEM_NUMERO_TRANSP

// Items of an outgoing note, with the tag columns of their tax codes: one
// text item per weighing (lot row) of an item, with the weighing's weight as
// its quantity; an item without weighings is one text item.
const char* const kNFItemFaturamento = R"SQL(
SELECT /*PRG #8110*/ X.*,
       CASE X.CST WHEN '00' THEN '02' WHEN '10' THEN '03' WHEN '20' THEN '04' WHEN '30' THEN '05'
                  WHEN '40' THEN '06' WHEN '51' THEN '07' WHEN '60' THEN '08' WHEN '70' THEN '09'
                  WHEN '90' THEN '10' ELSE '06' END TAG_N
  FROM (SELECT ROW_NUMBER() OVER (ORDER BY I.ID_ITEM_SAIDA_PRODUTO, L.ID_ITEM_SAIDA_PRODUTO_LOTE) nItem,
               ' ' infAdProd,
               PR.CODIGO_PRODUTO cProd, ' ' cEAN,
               NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) || ' (' || TO_CHAR(NVL(I.QUANTIDADE, 0)) || ')' xProd,
               NVL(LPAD(REPLACE(CF.CODIGO_NCM, '.', ''), 8, '0'), ' ') NCM, ' ' EX_TIPI, ' ' genero,
               NVL(SUBSTR(TALVO.SO_NUMERO(I.CODIGO_NATUREZA_OPERACAO), 1, 4), ' ') CFOP,
               NVL(I.CODIGO_UNIDADE_MEDIDA, PR.UNIDADE_MEDIDA) uCom,
               TO_CHAR(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0)
                            WHEN L.ID_ITEM_SAIDA_PRODUTO_LOTE IS NOT NULL THEN NVL(L.PESO, 0)
                            ELSE NVL(I.PESO, 0) END,
                       'FM99999999990.0000') qCom,
               TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnCom,
               TO_CHAR(NVL(I.TOTAL_ITEM, 0), 'FM999999999999990.00') vProd, ' ' cEANtrib,
               NVL(I.CODIGO_UNIDADE_MEDIDA, PR.UNIDADE_MEDIDA) uTrib,
               TO_CHAR(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) ELSE NVL(I.PESO, 0) END,
                       'FM99999999990.0000') qTrib,
               TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM99999999990.0000') vUnTrib, ' ' vFrete, ' ' vSeg, ' ' vDesc,
               '0' orig,
               NVL(SUBSTR(LPAD(I.CODIGO_SITUACAO_TRIBUTARIA, 3, '0'), 2, 2), '40') CST, '3' modBC,
               TO_CHAR(NVL(I.BASE_CALCULO_ICMS, 0), 'FM999999999999990.00') vBC,
               TO_CHAR(NVL(I.ALIQUOTA_ICMS, 0), 'FM99990.00') pICMS,
               TO_CHAR(NVL(I.VALOR_ICMS, 0), 'FM999999999999990.00') vICMS,
               ' ' modBCST, ' ' pMVast, ' ' pRedBCST,
               TO_CHAR(NVL(I.BASE_ICMS_SUBSTITUICAO, 0), 'FM999999999999990.00') vBCST, ' ' pICMSST,
               TO_CHAR(NVL(I.VALOR_ICMS_SUBSTITUICAO, 0), 'FM999999999999990.00') vICMSST,
               CASE WHEN NVL(I.ALIQUOTA_REDUCAO, 0) = 0 THEN ' '
                    ELSE TO_CHAR(I.ALIQUOTA_REDUCAO, 'FM99990.00') END pRedBC,
               CASE WHEN NVL((SELECT MAX(CT.RECUPERA_IPI) FROM TALVO.CONFIG_TALVO CT), 0) = 1 THEN 'SIM' ELSE 'NAO' END
                 CRIA_TAG_O,
               CASE WHEN NVL(I.CST_IPI, '52') IN ('00', '49', '50', '99') THEN '07' ELSE '08' END TAG_O07_O08,
               NVL(I.CST_IPI, '52') CST_IPI, ' ' clEnq, ' ' CNPJProd, ' ' cSelo, ' ' qSelo,
               '999' cEnq, TO_CHAR(NVL(I.VALOR_IPI, 0), 'FM999999999999990.00') vIPI,
               TO_CHAR(NVL(I.BASE_CALCULO_IPI, 0), 'FM999999999999990.00') vBCIPI,
               TO_CHAR(NVL(I.ALIQUOTA_IPI, 0), 'FM99990.00') pIPI,
               CASE NVL(I.CST_PIS, '07') WHEN '01' THEN '02' WHEN '02' THEN '02' WHEN '03' THEN '03'
                                         WHEN '99' THEN '05' ELSE '04' END TAG_Q,
               NVL(I.CST_PIS, '07') CST_PIS, TO_CHAR(NVL(I.BASE_CALCULO_PIS, 0), 'FM999999999999990.00') vBC_PIS,
               TO_CHAR(NVL(I.ALIQUOTA_PIS, 0), 'FM99990.00') pPIS,
               TO_CHAR(NVL(I.VALOR_PIS, 0), 'FM999999999999990.00') vPIS,
               TO_CHAR(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END,
                       'FM99999999990.0000') qBCProd,
               TO_CHAR(NVL(I.VALOR_PIS, 0), 'FM99999999990.0000') vAliqProd,
               CASE NVL(I.CST_COFINS, '07') WHEN '01' THEN '02' WHEN '02' THEN '02' WHEN '03' THEN '03'
                                            WHEN '99' THEN '05' ELSE '04' END TAG_S,
               NVL(I.CST_COFINS, '07') CST_CONFINS,
               TO_CHAR(NVL(I.BASE_CALCULO_COFINS, 0), 'FM999999999999990.00') vBC_COFINS,
               TO_CHAR(NVL(I.ALIQUOTA_COFINS, 0), 'FM99990.00') pCOFINS,
               TO_CHAR(NVL(I.VALOR_COFINS, 0), 'FM999999999999990.00') vCOFINS,
               TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') qBCProd_COFINS,
               TO_CHAR(NVL(I.VALOR_COFINS, 0), 'FM99999999990.0000') vAliqProd_COFINS
          FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I
          LEFT JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO
          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
          LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL
         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA) X
 ORDER BY X.nItem
)SQL";

// The purchase invoices of the run as the first lookup finds them.
const char* const kNotaEntrada =
    "SELECT /*PRG #8110*/ TO_CHAR(NE.NUMERO_NOTA, 'FM000000000') NOTA, LPAD(NVL(NE.SERIE, ' '), 3, '0') SERIE,"
    "       SUBSTR(EN.ID_ENTIDADE || ' - ' || EN.NOME, 1, 40) DESTINATARIO"
    "  FROM TALVO_MAT.NOTA_ENTRADA NE"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"
    "  LEFT JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"
    " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA";

// Header of purchase invoices the company writes itself: the notes of
// TALVO.CLAUSULA_IN key 1, by number. The sender is the supplier's entity, or
// the client's for a client's return; a company or sender postal code missing
// from the registry, or an invoice without entry category, drops the note. A
// producer's rural property gives the address, district, postal code and the
// producer's registration. The totals are the items' sums and the credited
// taxes of the entry tax rows; the carrier is always the registered one.
// The credit of one tax type (2 IPI, 3 PIS, 4 COFINS) of a purchase invoice's entry tax rows.
#define TALVO_NFE_CREDITO(tipo)                                                                    \
  "TO_CHAR(NVL((SELECT SUM(TE.IMPOSTO_CREDITADO) FROM TALVO_MAT.TRIBUTACAO_ENTRADA TE "             \
  "              WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA "                     \
  "                AND TE.CODIGO_TIPO_IMPOSTO = " #tipo "), 0), 'FM999999999999990.00')"
// Gives mostly the same aliases as the outgoing header, so that one loop can read both. Two are
// absent: natOp, which gerarNFe fills from the items' operation codes, and SEQUENCIAL_ROMANEIO,
// which it reads for outgoing notes alone. No grouping is needed, as each total is an inner select
// of its own. The macro turns its argument into text, so it takes a bare number: 2 becomes "= 2"
// in the condition. When the property has an address, the house number is 'SN', because the
// sender's own number belongs to a different street.
const char* const kNFEntradaSuprimento = R"SQL(
SELECT /*PRG #8110*/ NE.ID_NOTA_FISCAL, NE.CODIGO_EMPRESA, NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.ID_ENTIDADE ELSE EN.ID_ENTIDADE END ID_ENTIDADE,
       NVL(P.VERSAO_XML_NFE, ' ') versao, NVL(P.FORMATO_IMPRESSAO_DANFE, 1) tpImp,
       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) tpAmb, NVL(P.VERSAO_PROCESSO_EMISSAO_NFE, ' ') verProc,
       'NFe' || NVL(NF.CHAVE_ACESSO, ' ') id, TO_CHAR(TALVO.CODIGO_UF_IBGE(E.UF)) cUF,
       LPAD(NE.SEQUENCIAL_NOTA_ENTRADA, 9, '0') cNF,
       '0' indPag, NVL(MD.CODIGO, '55') mod, NVL(TALVO.SO_NUMERO(NE.SERIE), '1') serie, NE.NUMERO_NOTA nNF,
       TO_CHAR(NE.DATA_EMISSAO, 'YYYY-MM-DD') dEmi, NVL(TO_CHAR(NE.DATA_ENTRADA, 'YYYY-MM-DD'), ' ') dSaiEnt,
       '0' tpNF, TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE) cMunFG, '1' tpEmis, NVL(SUBSTR(NF.CHAVE_ACESSO, 44, 1), ' ') cDV,
       '1' finNFe, '3' procEmi,
       E.RAZAO_SOCIAL xNome, NVL(E.NOME_FANTASIA, ' ') xFant, NVL(E.INSCRICAO_ESTADUAL, ' ') IE, ' ' IEST,
       ' ' IM, ' ' CNAE, LPAD(TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC)), 14, '0') CNPJ,
       NVL(E.ENDERECO, ' ') xLgr, NVL(E.NUMERO, 'SN') nro, ' ' xCpl, NVL(E.BAIRRO, ' ') xBairro,
       TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE) cMun, INITCAP(CIE.DESCRICAO) xMun, E.UF UF, REPLACE(E.CEP, '-', '') CEP,
       '1058' cPais, 'BRASIL' xPais, NVL(TALVO.SO_NUMERO(E.TELEFONE), ' ') fone,
       EN.TIPO_ENTIDADE TIPO_DEST, SUBSTR(EN.NOME, 1, 60) xNomedest,
       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.INSCRICAO_PRODUTOR, ' ')
            ELSE NVL(EN.RG_INSCRICAO, ' ') END IEdest,
       ' ' ISUF, CASE WHEN EN.TIPO_ENTIDADE = 'J' THEN '02' ELSE '03' END TAG_E02_03,
       CASE WHEN EN.TIPO_ENTIDADE = 'J' THEN LPAD(TALVO.SO_NUMERO(EN.CPF_CNPJ), 14, '0')
            ELSE LPAD(TALVO.SO_NUMERO(EN.CPF_CNPJ), 11, '0') END CNPJdest,
       NVL(NVL(PR.ENDERECO, EN.ENDERECO), ' ') xLgrdest,
       CASE WHEN PR.ENDERECO IS NULL THEN NVL(EN.NUMERO, 'SN') ELSE 'SN' END nrodest, ' ' xCpldest,
       NVL(NVL(PR.BAIRRO, EN.BAIRRO), ' ') xBairrodest,
       TO_CHAR(CID.CODIGO_MUNICIPIO_IBGE) cMundest, INITCAP(NVL(CID.DESCRICAO, EN.CIDADE)) xMundest,
       NVL(CID.UF, EN.UF) UFdest, NVL(REPLACE(NVL(PR.CEP, EN.CEP), '-', ''), ' ') CEPdest,
       )SQL" TALVO_NFE_CPAIS("EN.ID_ENTIDADE") R"SQL( cPaisdest, )SQL" TALVO_NFE_XPAIS("EN.ID_ENTIDADE") R"SQL( xPaisdest,
       NVL(TALVO.SO_NUMERO(NVL(EN.FONE, PR.FONE)), ' ') fonedest,
       TO_CHAR(NVL((SELECT SUM(I.BASE_CALCULO_ICMS) FROM TALVO_MAT.ITEM_ENTRADA I
                     WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999990.00') vBC_ICMS,
       TO_CHAR(NVL((SELECT SUM(I.ICMS) FROM TALVO_MAT.ITEM_ENTRADA I
                     WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999990.00') vICMS,
       TO_CHAR(NVL((SELECT SUM(I.BASE_CALCULO_ICMS_ST) FROM TALVO_MAT.ITEM_ENTRADA I
                     WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999990.00') vBCST_ICMS,
       TO_CHAR(NVL((SELECT SUM(I.VALOR_ICMS_ST) FROM TALVO_MAT.ITEM_ENTRADA I
                     WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999990.00') vST,
       TO_CHAR(NVL(NE.TOTAL_PRODUTOS, 0), 'FM999999999999990.00') vProd,
       TO_CHAR(CASE WHEN NVL(P.EXIBE_VALOR_FRETE_NFE, 1) = 0 THEN 0 ELSE NVL(NE.FRETE, 0) END,
               'FM999999999999990.00') vFrete,
       ' ' vSeg, TO_CHAR(NVL(NE.DESCONTOS, 0), 'FM999999999999990.00') vDesc, ' ' vII,
       )SQL" TALVO_NFE_CREDITO(2) R"SQL( vIPI,
       )SQL" TALVO_NFE_CREDITO(3) R"SQL( vPIS,
       )SQL" TALVO_NFE_CREDITO(4) R"SQL( vCOFINS,
       TO_CHAR(NVL(NE.DESPESAS_ACESSORIAS, 0), 'FM999999999999990.00') vOutro,
       TO_CHAR(NVL(NE.VALOR_TOTAL, 0), 'FM999999999999990.00') vNF,
       CASE WHEN NE.TIPO_FRETE = 'C' THEN '0' ELSE '1' END modFrete,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL THEN NVL(T.RAZAO_SOCIAL, ' ') END xNome_TRANS,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL WHEN T.TIPO_PESSOA = 'F' THEN ' '
            ELSE NVL(T.INSCRICAO_ESTADUAL, ' ') END IE_TRANS,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL
            THEN NVL(T.ENDERECO, ' ') || CASE WHEN T.NUMERO IS NOT NULL THEN ', ' || T.NUMERO END END xEnder_TRANS,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL THEN NVL(T.UF, ' ') END UF_TRANS,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL THEN NVL(T.CIDADE, ' ') END xMun_TRANS,
       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'X05|'
            WHEN T.TIPO_PESSOA = 'F' THEN 'X05|' || LPAD(TALVO.SO_NUMERO(T.CGC), 11, '0')
            ELSE 'X04|' || LPAD(TALVO.SO_NUMERO(T.CGC), 14, '0') END CPF_CNPJ_TRANS,
       NVL(REPLACE(REPLACE(REPLACE(NVL(T.PLACA_VEICULO, NE.PLACA_VEICULO), '-', ''), ' ', ''), '.', ''), ' ') placa,
       NVL(CASE WHEN T.PLACA_VEICULO IS NOT NULL THEN T.UF_PLACA ELSE NE.UF_PLACA END, ' ') UF_placa, ' ' RNTC,
       TO_CHAR(NVL((SELECT SUM(I.QUANTIDADE_UND) FROM TALVO_MAT.ITEM_ENTRADA I
                     WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999999') qVol,
       NVL(NE.ESPECIE_VOLUMES, ' ') esp, ' ' marca, ' ' nVol,
       CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' '
            ELSE TO_CHAR(NVL(NE.PESO_LIQUIDO, 0), 'FM999999999999990.000') END pesoL,
       CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' '
            ELSE TO_CHAR(NVL(NE.PESO_BRUTO, 0), 'FM999999999999990.000') END pesoB,
       ' ' infAdFisco,
       TRIM(REPLACE(REPLACE(CASE WHEN TRIM(NE.OBSERVACOES_ADICIONAIS) IS NOT NULL
                                 THEN NE.OBSERVACOES_ADICIONAIS || '. ' END
                            || SUBSTR(TRIM(NE.OBSERVACOES), 1, 255), CHR(13), ''), CHR(10), '')) infCpl
  FROM TALVO_MAT.NOTA_ENTRADA NE
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA
  JOIN TALVO_FIN.CEP CEPE ON CEPE.CEP = E.CEP
  JOIN TALVO_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEPE.CODIGO_CIDADE
  LEFT JOIN TALVO_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE
  JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(FO.ID_ENTIDADE, C.ID_ENTIDADE)
  JOIN TALVO_FIN.CEP CEPD ON CEPD.CEP = EN.CEP
  JOIN TALVO_FIN.CIDADE CID ON CID.ID_CIDADE = CEPD.CODIGO_CIDADE
  LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL
  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA
  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CNE ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN TALVO_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = CNE.ID_MODELO_DOCUMENTO_EFD
 WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY NE.NUMERO_NOTA
)SQL";

// The distinct operation codes of a purchase invoice's items, the note's nature of operation.
const char* const kCfopEntrada =
    "SELECT /*PRG #8110*/ DISTINCT TALVO.SO_NUMERO(I.CODIGO_NATUREZA_OPERACAO) CFOP FROM TALVO_MAT.ITEM_ENTRADA I"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND I.CODIGO_NATUREZA_OPERACAO IS NOT NULL ORDER BY 1";

// Items of a purchase invoice: the material's code, the item's details or the
// material's name, the entry unit, quantity, unit value and total as typed;
// the ICMS base only when the note has one; tax substitution, IPI, PIS and
// COFINS as the item holds them; the tag columns as for outgoing notes.
const char* const kNFItemEntradaSuprimento = R"SQL(
SELECT /*PRG #8110*/ X.*,
       CASE X.CST WHEN '00' THEN '02' WHEN '10' THEN '03' WHEN '20' THEN '04' WHEN '30' THEN '05'
                  WHEN '40' THEN '06' WHEN '51' THEN '07' WHEN '60' THEN '08' WHEN '70' THEN '09'
                  WHEN '90' THEN '10' ELSE '06' END TAG_N
  FROM (SELECT ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_ENTRADA) nItem, ' ' infAdProd,
               CAST(I.CODIGO_MATERIAL AS VARCHAR2(20)) cProd, ' ' cEAN,
               NVL(SUBSTR(I.DETALHES, 1, 120), M.DESCRICAO) xProd,
               NVL(LPAD(REPLACE(I.NCM, '.', ''), 8, '0'), ' ') NCM, ' ' EX_TIPI, ' ' genero,
               NVL(SUBSTR(TALVO.SO_NUMERO(I.CODIGO_NATUREZA_OPERACAO), 1, 4), ' ') CFOP,
               NVL(I.UNIDADE_ENTRADA, ' ') uCom, TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') qCom,
               TO_CHAR(NVL(I.VALOR_UNITARIO_ITEM, 0), 'FM99999999990.0000') vUnCom,
               TO_CHAR(NVL(I.VALOR_TOTAL, 0), 'FM999999999999990.00') vProd, ' ' cEANtrib,
               NVL(I.UNIDADE_ENTRADA, ' ') uTrib, TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') qTrib,
               TO_CHAR(NVL(I.VALOR_UNITARIO_ITEM, 0), 'FM99999999990.0000') vUnTrib, ' ' vFrete, ' ' vSeg, ' ' vDesc,
               '0' orig,
               NVL(SUBSTR(LPAD(I.CODIGO_SITUACAO_TRIBUTARIA, 3, '0'), 2, 2), '40') CST, '3' modBC,
               CASE WHEN NVL((SELECT SUM(I2.BASE_CALCULO_ICMS) FROM TALVO_MAT.ITEM_ENTRADA I2
                               WHERE I2.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA), 0) = 0 THEN '0.00'
                    ELSE TO_CHAR(NVL(I.BASE_CALCULO_ICMS, 0), 'FM999999999999990.00') END vBC,
               TO_CHAR(NVL(I.ALIQUOTA_ICMS, 0), 'FM99990.00') pICMS,
               TO_CHAR(NVL(I.ICMS, 0), 'FM999999999999990.00') vICMS,
               '3' modBCST, ' ' pMVast,
               CASE WHEN NVL(I.ALIQUOTA_REDUCAO_ICMS_ST, 0) = 0 THEN ' '
                    ELSE TO_CHAR(I.ALIQUOTA_REDUCAO_ICMS_ST, 'FM99990.00') END pRedBCST,
               TO_CHAR(NVL(I.BASE_CALCULO_ICMS_ST, 0), 'FM999999999999990.00') vBCST,
               TO_CHAR(NVL(I.ALIQUOTA_ICMS_ST, 0), 'FM99990.00') pICMSST,
               TO_CHAR(NVL(I.VALOR_ICMS_ST, 0), 'FM999999999999990.00') vICMSST,
               CASE WHEN NVL(I.REDUCAO_ICMS, 0) = 0 THEN ' ' ELSE TO_CHAR(I.REDUCAO_ICMS, 'FM99990.00') END pRedBC,
               CASE WHEN NVL((SELECT MAX(CT.RECUPERA_IPI) FROM TALVO.CONFIG_TALVO CT), 0) = 1 THEN 'SIM' ELSE 'NAO' END
                 CRIA_TAG_O,
               CASE WHEN NVL(I.CST_IPI, '52') IN ('00', '49', '50', '99') THEN '07' ELSE '08' END TAG_O07_O08,
               NVL(I.CST_IPI, '52') CST_IPI, ' ' clEnq, ' ' CNPJProd, ' ' cSelo, ' ' qSelo,
               '999' cEnq, TO_CHAR(NVL(I.VALOR_IPI, 0), 'FM999999999999990.00') vIPI,
               TO_CHAR(NVL(I.BASE_CALCULO_IPI, 0), 'FM999999999999990.00') vBCIPI,
               TO_CHAR(NVL(I.ALIQUOTA_IPI, 0), 'FM99990.00') pIPI,
               CASE NVL(I.CST_PIS, '07') WHEN '01' THEN '02' WHEN '02' THEN '02' WHEN '03' THEN '03'
                                         WHEN '99' THEN '05' ELSE '04' END TAG_Q,
               NVL(I.CST_PIS, '07') CST_PIS, TO_CHAR(NVL(I.BASE_CALCULO_PIS, 0), 'FM999999999999990.00') vBC_PIS,
               TO_CHAR(NVL(I.ALIQUOTA_PIS, 0), 'FM99990.00') pPIS,
               TO_CHAR(NVL(I.VALOR_PIS, 0), 'FM999999999999990.00') vPIS,
               TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') qBCProd,
               TO_CHAR(NVL(I.VALOR_PIS, 0), 'FM99999999990.0000') vAliqProd,
               CASE NVL(I.CST_COFINS, '07') WHEN '01' THEN '02' WHEN '02' THEN '02' WHEN '03' THEN '03'
                                            WHEN '99' THEN '05' ELSE '04' END TAG_S,
               NVL(I.CST_COFINS, '07') CST_CONFINS,
               TO_CHAR(NVL(I.BASE_CALCULO_COFINS, 0), 'FM999999999999990.00') vBC_COFINS,
               TO_CHAR(NVL(I.ALIQUOTA_COFINS, 0), 'FM99990.00') pCOFINS,
               TO_CHAR(NVL(I.VALOR_COFINS, 0), 'FM999999999999990.00') vCOFINS,
               TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM99999999990.0000') qBCProd_COFINS,
               TO_CHAR(NVL(I.VALOR_COFINS, 0), 'FM99999999990.0000') vAliqProd_COFINS
          FROM TALVO_MAT.ITEM_ENTRADA I
          JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA) X
 ORDER BY X.nItem
)SQL";
#undef TALVO_NFE_CREDITO

// The extra complementary information of an outgoing note: one observation a row.
const char* const kInfCpl = R"SQL(
SELECT /*PRG #8110*/ DISTINCT G.OBSERVACAO
  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I
  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS
                                  AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF = 'F'
   AND TRIM(G.OBSERVACAO) IS NOT NULL
 ORDER BY G.OBSERVACAO
)SQL";

// The duplicates of an outgoing note: its titles, by the note or by its order.
const char* const kTitulo = R"SQL(
SELECT /*PRG #8110*/ :NFAT NFAT,
       TO_CHAR(SUM(T.VALOR) OVER (), 'FM999999999999990.00') VORIG, ' ' VDESC,
       TO_CHAR(SUM(T.VALOR) OVER (), 'FM999999999999990.00') VLIQ,
       T.NUMERO_TITULO NDUP, TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD') DVENC,
       TO_CHAR(T.VALOR, 'FM999999999999990.00') VDUP
  FROM TALVO_FIN.TITULO_RECEBER T
 WHERE T.SEQUENCIAL_TITULO_RECEBER IN
       (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R
          JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA
         WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
            OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO
)SQL";

// The current company's settings for one run. The initial values are what the run works with when
// the company has no parameter row, and they match the NVL defaults of the query in LeParametros
// for the numeric fields.
struct Parametros {
  std::string pasta;
  // With 2 an outgoing note may take a number given by the caller; with any other value it keeps
  // the number it has in the database.
  int ambiente = 2;
  // Used only to put together the address of the transmission page at the end of gerarNFe.
  std::string ip, porta;
  // Steers the run. At 1 the notes found are only listed under scratch key 2 for the print and the
  // transmission page. At 2 their texts are composed, stored and written to a file. With another
  // value, such as the default 0, they are counted but no text is made.
  int tipoEmissor = 0;
  // 1 allows the conference preview, provided the caller also asks for it with funcaoEmissor 1.
  int conferencia = 0;
};

Parametros LeParametros() {
  Parametros p;
  auto q = AbreConsulta(
      "SELECT /*PRG #8110*/ PASTA_DESTINO_NFE, NVL(IDENTIFICACAO_AMBIENTE_NFE, 2) AMBIENTE, TRIM(IP_NFE) IP_NFE,"
      "       TRIM(PORTA_NFE) PORTA_NFE, NVL(TIPO_EMISSOR, 0) TIPO_EMISSOR,"
      "       NVL(IMPRIME_DANFE_CONFERENCIA, 0) CONFERENCIA"
      "  FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = " +
      std::to_string(EmpresaAtual()));
  // Without a row the defaults stand: emitter type 0 and no conference print, so the run counts
  // its notes and produces neither file nor preview.
  if (!q->Eof()) {
    p.pasta = q->FieldByName("PASTA_DESTINO_NFE").AsString();
    p.ambiente = static_cast<int>(q->FieldByName("AMBIENTE").AsInteger());
    p.ip = q->FieldByName("IP_NFE").AsString();
    p.porta = q->FieldByName("PORTA_NFE").AsString();
    p.tipoEmissor = static_cast<int>(q->FieldByName("TIPO_EMISSOR").AsInteger());
    p.conferencia = static_cast<int>(q->FieldByName("CONFERENCIA").AsInteger());
  }
  return p;
}

// Opens `q`, replacing a failure by the step's message.
void Abre(db::Query& q, const std::string& passo) {
  try {
    // The same query object is opened again for each note. Closing it first makes the parameter
    // values set by the caller count for the new opening, so they have to be set before this call.
    q.Close();
    q.Open();
  } catch (const std::exception& e) {
    // The step's message comes first and the database's own text after the line break. The
    // original exception type is lost here: a caller sees a runtime_error with both texts.
    throw std::runtime_error(passo + "\r" + e.what());
  }
}

// Where a kind's note texts are kept: one row per note.
struct TabelaTexto {
  // These names are joined straight into the SQL text, where parameters cannot stand for tables or
  // columns. They must therefore be fixed names from the code and never values that a user typed.
  const char* tabela;
  // Column that holds the note's key; GravaTexto looks for an existing row by it.
  const char* chave;
  // The row's own id column, filled from the sequence below when a row is inserted and left alone
  // by an update.
  const char* id;
  const char* sequencia;
};
// The values are matched to the fields by position: table, key column, id column, sequence.
// Swapping two of them still compiles, as all four are plain texts, and shows itself only when the
// SQL runs.
const TabelaTexto kTextoSaida{"TALVO_MAT.ARQUIVO_TEXTO_NFE", "SEQUENCIAL_NOTA_SAIDA", "ID_ARQUIVO_TEXTO_NFE",
                              "TALVO_MAT.SQ_ARQUIVO_TEXTO_NFE"};
const TabelaTexto kTextoEntrada{"TALVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA",
                                "ID_ARQUIVO_TEXTO_NFE_ENTRADA", "TALVO_MAT.SQ_ARQUIVO_TEXTO_NFE_ENTRADA"};

void GravaTexto(const TabelaTexto& t, int64_t nota, const std::string& texto) {
  const std::string tabela = t.tabela, chave = t.chave;
  try {
    auto& c = *DataModule_Library->Database1.Handle();
    // Counting first decides between insert and update. A note generated again therefore replaces
    // its earlier text, with the date and user of the latest run, and does not gain a second row.
    const db::Value existe = c.QueryValue(
        "SELECT /*PRG #8110*/ COUNT(*) FROM " + tabela + " WHERE " + chave + " = :NOTA", {{"NOTA", nota}});
    // The stored text gets a heading of its own for this one note, while the text that gerarNFe
    // adds to the file is the one without it. Both statements below use the same two parameters,
    // so one set serves either.
    db::Params p{{"NOTA", nota}, {"TEXTO", "NOTA FISCAL|1|\r" + texto}};
    if (existe.AsInteger() == 0)
      c.Execute("INSERT /*PRG #8110*/ INTO " + tabela + " (" + t.id + ", " + chave +
                    ", NFE, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (" + t.sequencia +
                    ".NEXTVAL, :NOTA, :TEXTO, SYSDATE, USER)",
                p);
    else
      c.Execute("UPDATE /*PRG #8110*/ " + tabela + " SET NFE = :TEXTO, DATA_CRIACAO = SYSDATE,"
                " USUARIO_CRIACAO = USER WHERE " + chave + " = :NOTA",
                p);
  } catch (const std::exception& e) {
    // The failure is passed on, not swallowed. gerarNFe does not catch it, so the run ends before
    // the file is written, although texts of earlier notes in the batch have already gone to the
    // table.
    throw std::runtime_error(std::string(" - Erro ao registro de log: \r") + e.what());
  }
}

// The nature of operation of a purchase invoice: its items' operation codes joined by "/", 60 characters at most.
std::string NaturezaEntrada(int64_t nota) {
  // A query of its own keeps the form's header query on its current row while the loop in gerarNFe
  // is in the middle of it.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kCfopEntrada);
  q.ParamByName("SEQUENCIAL_NOTA").SetValue(db::Value(nota));
  Abre(q, " - Erro ao selecionar os dados da(s) nota(s): ");
  std::string cfops;
  // The separator is put before each code but the first: rows "1102" and "2556" give "1102/2556".
  // The query returns distinct codes in order, so the text does not depend on the order of the
  // items.
  for (; !q.Eof(); q.Next()) cfops += (cfops.empty() ? "" : "/") + q.Fields(0).AsString();
  // Without any code a single blank is returned, the same mark for a missing value that the header
  // queries use. Twelve four-digit codes with their separators take 59 characters, so up to twelve
  // of them fit whole.
  return cfops.empty() ? " " : cfops.substr(0, 60);
}

}  // namespace

// Builds the small progress window: three step labels, created hidden, and a bar. The labels are
// switched on and set in bold by gerarNFe as it reaches each step. The name is passed in, so a
// derived form can register under its own.
TF_NFe::TF_NFe(ui::Component* owner, std::string_view name) : Form(owner, name) {
  SetCaption(" Nota Fiscal Eletrônica");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(263, 114);
  lblBuscandoNFs = new ui::Label(this, "lblBuscandoNFs", this, "", QRect(12, 10, 240, 16));
  lblMontandoNFe =
      new ui::Label(this, "lblMontandoNFe", this, "Montando estrutura do arquivo NFe", QRect(12, 30, 240, 16));
  lblGravandoNFe = new ui::Label(this, "lblGravandoNFe", this, "Gravando arquivo NFe", QRect(12, 50, 240, 16));
  for (auto* l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe}) {
    l->SetFontSize(8);
    l->SetVisible(false);
  }
  GaugeProgressao = new ui::ProgressBar(this, "GaugeProgressao", this);
  GaugeProgressao->SetBounds(12, 78, 239, 20);
  GaugeProgressao->setStyleSheet("QProgressBar::chunk { background: blue; }");
  // Only the connection is set here. The SQL texts depend on whether the notes are outgoing or
  // incoming, which is known first in gerarNFe.
  for (db::Query* q : {&Q_NF, &Q_NFItem, &Q_infCpl, &Q_Titulo}) q->SetDatabase(&DataModule_Library->Database1);
}

// Runs one batch from keys to output. nronf holds the notes' keys, not their printed numbers, and
// count says how many of them to take. tpnf "F" means outgoing notes and "ES" purchase invoices.
// nfini is the first number to give to outgoing notes, and a value of -1 or less keeps their own.
// funcaoEmissor 1 asks for the conference print and the transmission question. On success,
// arquivoGerado holds the file's path if one was written and notasProcessadas the number of notes
// handled; errors leave as exceptions.
void TF_NFe::gerarNFe(const std::vector<int64_t>& nronf, int count, const std::string& tpnf, double nfini,
                      int funcaoEmissor) {
  // The results of an earlier run on the same form are cleared first, so a failure on the way
  // leaves an empty path and not the previous file's.
  arquivoGerado.clear();
  notasProcessadas = 0;
  const bool saida = tpnf == "F";
  // An unknown kind stops here, before the scratch table or the labels are touched. Without this
  // check it would be treated as a purchase invoice by every choice made on saida below.
  if (!saida && tpnf != "ES")
    throw std::runtime_error("Tipo de nota não suportado na geração do arquivo NF-e: " + tpnf);
  // Guards the indexing of nronf below: with 3 keys and a count of 5, three are read. The size is
  // converted to int so that both sides are compared as signed numbers, and a negative count
  // simply makes the loop run zero times.
  count = std::min<int>(count, static_cast<int>(nronf.size()));

  const Parametros par = LeParametros();
  GaugeProgressao->SetMax(count);
  lblBuscandoNFs->SetCaption(count < 2 ? "Buscando dados da Nota Fiscal" : "Buscando dados das Notas Fiscais");
  // A form used for a second run still has labels showing from the first, so they are all hidden
  // before the steps begin.
  for (auto* l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe}) l->SetVisible(false);

  // The requested notes: key, number, series, recipient.
  TMnota pedidas;
  // Keys left under scratch key 1 by an earlier run would otherwise be picked up by the header
  // query and generated again with this batch.
  LimpaClausulaIn(1);
  {
    db::Query busca(&DataModule_Library->Database1);
    busca.SQL().SetText(saida ? kNotaSaida : kNotaEntrada);
    for (int j = 0; j < count; ++j) {
      // The key goes into the scratch table before the lookup and whatever its result, because the
      // header query decides for itself which notes qualify. The lookup serves only to describe
      // the note for the list of those left out.
      InsereClausulaIn(1, TVariant::Float(static_cast<double>(nronf[j])));
      busca.Close();
      busca.ParamByName("SEQUENCIAL_NOTA").SetValue(db::Value(nronf[j]));
      busca.Open();
      // The description is taken now, from a query with few joins, because a note dropped by the
      // header query would give no row to describe it from. The first element is the key as text,
      // compared later with the processed keys.
      if (!busca.Eof())
        pedidas.push_back({std::to_string(nronf[j]), busca.FieldByName("NOTA").AsString(),
                           busca.FieldByName("SERIE").AsString(), busca.FieldByName("DESTINATARIO").AsString()});
    }
  }

  // Header and item queries must be chosen by the same test: both receive a note key under the
  // same name, but one pair means outgoing notes and the other purchase invoices, whose keys are
  // unrelated.
  Q_NF.SQL().SetText(saida ? kNFFaturamento : kNFEntradaSuprimento);
  // Both item queries choose the tax group from the last two of three digits. A code '60' is
  // padded to '060', cut to '60' and gives TAG_N '08'; '160' gives the same. A missing code
  // becomes '40' and so TAG_N '06', which is also the answer for a code not in the list. An IPI
  // code missing on the item counts as '52' and leads to tag '08', while '00', '49', '50' and '99'
  // lead to '07'.
  Q_NFItem.SQL().SetText(saida ? kNFItemFaturamento : kNFItemEntradaSuprimento);
  // This text and the next are set for both kinds, but the two queries are opened for outgoing
  // notes alone.
  Q_infCpl.SQL().SetText(kInfCpl);
  Q_Titulo.SQL().SetText(kTitulo);

  lblBuscandoNFs->SetVisible(true);
  lblBuscandoNFs->SetFontBold(true);
  ui::Application::ProcessMessages();
  // Can run only after the loop above has filled scratch key 1. It returns the qualifying notes in
  // order of number, which is also the order of the texts in the file and of the numbers given
  // out.
  Abre(Q_NF, " - Erro ao selecionar os dados da(s) nota(s): ");

  // Keys are kept as text so that they compare directly with the first element of each requested
  // note.
  std::vector<std::string> processadas;
  // Start values outside the expected span, so the first note replaces both: a batch with the
  // single note 150 ends with 150 and 150. Later notes only widen the range, which goes into the
  // file's name.
  double menor = 999999999, maior = 0;
  std::string textos, sufixo;
  // When no requested note qualifies, the progress window is not shown and no file is written. The
  // list of notes left out further down is still built, and then names each note that the lookup
  // found.
  if (!Q_NF.Eof()) {
    Show();
    lblBuscandoNFs->SetFontBold(false);
    lblMontandoNFe->SetVisible(true);
    lblMontandoNFe->SetFontBold(true);
    // The work runs on the thread that draws the window, so pending messages are handled here to
    // let the changed labels appear before the loop takes over.
    ui::Application::ProcessMessages();
    // Key 1 holds what was asked for and key 2 what was found. It is emptied before the loop so
    // that the print covers this batch alone.
    LimpaClausulaIn(2);
    for (Q_NF.First(); !Q_NF.Eof(); Q_NF.Next()) {
      // This is the id of the electronic note, not the note's own key used everywhere else in the
      // loop. It is inserted before the jumps below, because emitter type 1 needs the list
      // although it needs nothing more from the loop.
      InsereClausulaIn(2, TVariant::Float(Q_NF.FieldByName("ID_NOTA_FISCAL").AsFloat()));
      // Nothing is marked as processed on this path, so for emitter type 1 notasProcessadas ends
      // at 0 even when notes were found.
      if (par.tipoEmissor == 1) continue;
      // One step per note found, against a maximum of the notes requested: when notes are left
      // out, the bar stops short of its end.
      GaugeProgressao->StepIt();
      const int64_t chave = Q_NF.FieldByName("SEQUENCIAL_NOTA").AsInteger();
      processadas.push_back(std::to_string(chave));

      // Only outgoing notes have the extra complementary information and take the caller's first number.
      std::string extra;
      if (saida) {
        Q_infCpl.ParamByName("SEQUENCIAL_NOTA").SetValue(db::Value(chave));
        Q_infCpl.ParamByName("CODIGO_EMPRESA").SetValue(db::Value(Q_NF.FieldByName("CODIGO_EMPRESA").AsInteger()));
        // The query itself also demands 'F' in this parameter, so the condition is kept in both
        // places and a change to one needs the other.
        Q_infCpl.ParamByName("TPNF").SetValue(db::Value(tpnf));
        Abre(Q_infCpl, " - Erro ao selecionar as informações adicionais da nota: ");
        // Each remark is followed by a blank, so "A" and "B" become "A B ". The joined text is
        // then passed through the cut below before it reaches the note.
        for (; !Q_infCpl.Eof(); Q_infCpl.Next()) extra += Q_infCpl.Fields(0).AsString() + " ";
        Q_infCpl.Close();
        extra = nfetexto::CortaInfCplExtra(extra);
      }

      double numero = Q_NF.FieldByName("nNF").AsFloat();
      // The caller's number is used only for outgoing notes with setting 2, and replaces the
      // note's own in the text. The increment comes after the value is taken: starting from 500,
      // the first note gets 500 and the second 501. nfini is this call's own copy, so the caller's
      // variable does not move and a later run has to be given its next number.
      if (saida && nfini > -1 && par.ambiente == 2) numero = nfini++;
      // From here on everything belongs to making the file. Notes of other emitter types have been
      // counted by now but leave no text and do not touch the number range.
      if (par.tipoEmissor != 2) continue;

      menor = std::min(menor, numero);
      maior = std::max(maior, numero);
      // Declared inside the loop so that each note starts with empty lists; items or titles of the
      // previous note would otherwise be written again under this one.
      std::vector<nfetexto::Linha> itens, titulos;
      Q_NFItem.ParamByName("SEQUENCIAL_NOTA").SetValue(db::Value(chave));
      Abre(Q_NFItem, " - Erro ao selecionar os dados do(s) item(ns) da nota: ");
      // The rows are gathered before the query is closed, since the composer needs all items of
      // the note together.
      for (; !Q_NFItem.Eof(); Q_NFItem.Next()) itens.push_back(nfetexto::Linha::DaConsulta(Q_NFItem));
      Q_NFItem.Close();
      // One text form of the number, without decimals, serves both the billing rows and the note
      // itself, so the two agree even when the number came from the caller.
      const std::string numeroTexto = db::FormatFloat("0", numero);
      nfetexto::Linha nota = nfetexto::Linha::DaConsulta(Q_NF);
      if (saida) {
        // The query repeats this number on each title row, and with it the sum of all titles: two
        // titles of 100 and 50 both carry 150.00 as the original and net value, beside their own
        // amount. A title linked through the order counts only when its link names no note, so
        // titles tied to another note of the same order stay out.
        Q_Titulo.ParamByName("NFAT").SetValue(db::Value(numeroTexto));
        Q_Titulo.ParamByName("SEQUENCIAL_NOTA").SetValue(db::Value(chave));
        Abre(Q_Titulo, " - Erro ao selecionar os dados da(s) nota(s): ");
        for (; !Q_Titulo.Eof(); Q_Titulo.Next()) titulos.push_back(nfetexto::Linha::DaConsulta(Q_Titulo));
        Q_Titulo.Close();
      } else {
        // The header query for purchase invoices has no natOp column, so the value is added to the
        // row here, before the text is composed. Outgoing notes bring theirs from the database.
        nota.Define("natOp", NaturezaEntrada(chave));
      }

      // The clean-up is applied to the finished text, before it is stored and before it joins the
      // file, so the table and the file carry the same characters for the note.
      const std::string texto =
          RemoveAcentosSimbolos(nfetexto::TextoNota(nota, itens, titulos, tpnf, numeroTexto, extra));
      // Stored note by note inside the loop, ahead of the file: the table can therefore hold texts
      // of a run whose file could not be written.
      GravaTexto(saida ? kTextoSaida : kTextoEntrada, chave, texto);
      textos += texto;
      // Each outgoing note sets this afresh, so the last note read decides the suffix, for
      // instance "(Romaneio_812)". Purchase invoices leave it empty, as their header query has no
      // such column.
      if (saida) sufixo = "(Romaneio_" + Q_NF.FieldByName("SEQUENCIAL_ROMANEIO").AsString() + ")";
    }
    // Set once the loop is through, so a run broken off by an error keeps the 0 from the start.
    // The file's heading below is built with this count.
    notasProcessadas = static_cast<int>(processadas.size());
    lblMontandoNFe->SetFontBold(false);
    lblGravandoNFe->SetVisible(true);
    lblGravandoNFe->SetFontBold(true);
    ui::Application::ProcessMessages();
    if (par.tipoEmissor == 2) {
      // The name is made from the lowest and highest number, the user, the time and the suffix.
      // The time comes from relogio when one has been set, which lets a caller fix the moment, and
      // from the database server otherwise.
      const std::string nome = nfetexto::NomeArquivoNFe(menor, maior, UsuarioAtual(), relogio ? relogio() : DataHoraServidor(), sufixo);
      const std::string caminho = nfetexto::CaminhoArquivoNFe(par.pasta, nome);
      QFile arquivo(QString::fromStdString(caminho));
      // The conversion comes before the size is taken: in Windows-1252 a character is one byte, so
      // the length can differ from that of the UTF-8 text. The comparison below depends on the
      // size of the converted bytes.
      const std::string conteudo =
          nfetexto::ParaWindows1252(nfetexto::ConteudoArquivoNFe(notasProcessadas, textos));
      // The write is attempted only if the file opened. A count lower than the full size, as on a
      // full disk, is treated like a failure to open. Truncate drops the content of an earlier
      // file of the same name, and without the text flag the line ends are written exactly as
      // composed.
      if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          arquivo.write(conteudo.data(), static_cast<qint64>(conteudo.size())) !=
              static_cast<qint64>(conteudo.size()))
        throw std::runtime_error("Não foi possível gravar o arquivo " + caminho + ": " +
                                 arquivo.errorString().toStdString());
      arquivo.close();
      // Assigned only after the whole content was written and the file closed, so a path here
      // means that a complete file was handed over.
      arquivoGerado = caminho;
      ui::MessageDlg("Arquivo " + nome + " gerado com sucesso!\rSalvo em: " + par.pasta, ui::mtInformation,
                     ui::mbOK);
    }
    lblGravandoNFe->SetFontBold(false);
  }
  Q_NF.Close();

  if (par.tipoEmissor == 2) {
    TMnota faltando;
    // Finds requested notes that the header query did not return, for instance because a join
    // found no postal code. With 10, 11 and 12 requested and 10 and 12 processed, 11 is listed.
    // The search is by key, since the number in the text may have been replaced by the caller's.
    for (const auto& r : pedidas)
      if (processadas.empty() || std::find(processadas.begin(), processadas.end(), r[0]) == processadas.end())
        faltando.push_back({r[0], "Nota: " + r[1], "Série: " + r[2], "Destinatário: " + r[3]});
    if (!faltando.empty()) {
      F_NFe_Msg = ui::Form::Create<TF_NFe_Msg>(this);
      // Frees the window and resets the global pointer on every way out of this block, including
      // an exception while the grid is filled or the window is open. Without the reset, the
      // pointer would go on naming a destroyed form.
      struct Libera {
        ~Libera() {
          ui::Free(F_NFe_Msg);
          F_NFe_Msg = nullptr;
        }
      } libera;
      F_NFe_Msg->preencher_grid(faltando, static_cast<int>(faltando.size()));
      // Modal, so the run waits here until the user has read the list; print and transmission
      // follow afterwards.
      F_NFe_Msg->ShowModal();
    }
  }
  // The progress window goes away before the preview and the question, and is kept for another
  // run, not destroyed.
  Hide();

  // The conference print of the run's notes (scratch key 2), the company logo read once per form.
  if (funcaoEmissor == 1 && par.conferencia == 1) {
    // Declared ahead of the preview on purpose: locals are destroyed in reverse order, so the
    // guard frees the preview first and the report it was given is still alive until then. The
    // logo store belongs to the form and so lasts from one run to the next.
    edocimpressao::RelatorioConferencia conferencia(edocimpressao::Conferencia::NFe, false, &logosConferencia, 2);
    auto* preview = ui::Form::Create<TF_Preview>(this);
    struct Libera {
      ui::Form* p;
      ~Libera() { ui::Free(p); }
    } libera{preview};
    preview->Execute(conferencia.Relatorio);
  }

  if (funcaoEmissor == 1 && par.tipoEmissor == 1 && par.conferencia == 1) {
    // Counts what the loop put under key 2, so it has to come before the final clearing.
    // processadas cannot be used instead, because it stays empty for emitter type 1.
    const db::Value notas = DataModule_Library->Database1.Handle()->QueryValue(
        "SELECT /*PRG #8110*/ COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2", {});
    // The count is tested first, so with no notes the user is not asked at all. The page is opened
    // only on Yes, with the address and port from the company's settings.
    if (notas.AsInteger() > 0 &&
        ui::MessageDlg("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?", ui::mtConfirmation,
                       ui::mbYesNo) == ui::mrYes)
      sys::CurrentShell().Open("http://" + par.ip + ":" + par.porta + "/talvo-nfe/");
  }
  // Key 2 is emptied last because the print and the count above both read it. Key 1 is left as it
  // is and cleared at the start of the next run.
  LimpaClausulaIn(2);
}
