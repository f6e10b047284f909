/*
 * Prints the conference copies of invoices and transport documents. The SQL texts read the
 * documents whose ids stand in TALVO.CLAUSULA_IN under one key, and the Modelo functions build the
 * page designs as JSON text from small fragments. RelatorioConferencia joins the two: it takes the
 * design for its kind, opens the queries with its key and registers them under the dataset names
 * the design asks for. A column alias, the field name in a design and the dataset name therefore
 * have to change together. The id list must be filled under the same key before the queries run,
 * and LogosConferencia lets several reports share logos already read.
 */
#include "edoc/U_eDocConferencia.h"

#include <QImage>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"

namespace edocimpressao {

namespace {

// The documents of the list as the managers' view of the notes gives them.
const char* kSqlNotas = R"SQL(
SELECT V.ID_NOTA_FISCAL, V.NUMERO_DOCUMENTO, V.SERIE, V.MODELO, V.CHAVE_ACESSO, V.SITUACAO, V.NATUREZA_OPERACAO,
       V.DATA_EMISSAO, V.DATA_SAIDA_ENTRADA, V.TIPO, V.EMITENTE, V.CNPJ_EMITENTE, V.IE_EMITENTE, V.ENDERECO_EMITENTE,
       V.CIDADE_EMITENTE, V.NOME_DEST, V.CNPJ_CPF_DEST, V.INSCRICAO_ESTADUAL_DEST, V.ENDERECO_DEST, V.BAIRRO_DEST,
       V.CIDADE_DEST, V.BASE_CALCULO_ICMS, V.VALOR_ICMS, V.BASE_CALCULO_ICMS_ST, V.VALOR_ICMS_ST, V.TOTAL_PRODUTOS,
       V.VALOR_FRETE, V.VALOR_SEGURO, V.VALOR_DESCONTO, V.VALOR_IPI, V.DESPESAS_ACESSORIAS,
       NVL(V.VALOR_TOTAL, 0) VALOR_TOTAL, V.TRANSPORTADORA, V.CNPJ_TRANSPORTADORA, V.CIDADE_TRANSPORTADORA,
       V.MODALIDADE_FRETE, V.QUANTIDADE_VOLUMES, V.ESPECIE_VOLUMES, V.MARCA, V.PESO_LIQUIDO, V.PESO_BRUTO,
       V.INFORMACOES_COMPLEMENTARES
  FROM TALVO_NFE.VW_NFE2 V
 WHERE V.ID_NOTA_FISCAL IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
 ORDER BY V.SERIE, V.NUMERO_DOCUMENTO, V.ID_NOTA_FISCAL
)SQL";

// Items of the plain conference. The line total is renamed VALOR_ITEM, which is the name the item
// column of ModeloNotas reads and keeps it apart from the note's own VALOR_TOTAL. Missing
// quantities and values arrive as 0, so those columns print a number instead of a blank.
const char* kSqlItens = R"SQL(
SELECT I.ID_NOTA_FISCAL, I.NUMERO_ITEM, I.CODIGO_PRODUTO, I.DESCRICAO, I.NCM, I.CFOP, I.UNIDADE,
       NVL(I.QUANTIDADE, 0) QUANTIDADE, NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(I.VALOR_TOTAL, 0) VALOR_ITEM,
       NVL(I.VALOR_ICMS, 0) VALOR_ICMS_ITEM
  FROM TALVO_NFE.ITEM_NOTA_FISCAL I
 WHERE I.ID_NOTA_FISCAL IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
 ORDER BY I.ID_NOTA_FISCAL, I.NUMERO_ITEM
)SQL";

// The hand-over's notes: the view's columns with the type as 1 (outgoing) or 2 (incoming), the key as
// eight digits, the phone line, the company numbers formatted, the exit time and the freight mode as
// the print numbers it (1 the issuer's, 2 the recipient's).
const char* kSqlNotasTexto = R"SQL(
SELECT V.ID_NOTA_FISCAL, V.NUMERO_DOCUMENTO, V.SERIE, V.CHAVE_ACESSO, V.NATUREZA_OPERACAO, V.DATA_EMISSAO,
       V.DATA_SAIDA_ENTRADA, CASE WHEN V.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END TIPO_NOTA,
       LPAD(TO_CHAR(V.ID_NOTA_FISCAL), 8, '0') NOTA_SAIDA, NVL(V.FANTASIA_EMITENTE, V.EMITENTE) FANTASIA_EMITENTE,
       V.ENDERECO_EMITENTE, V.CIDADE_EMITENTE, 'FONE: ' || V.FONE FONE_EMITENTE,
       TALVO.FORMATA_CNPJ(V.CNPJ_EMITENTE) CNPJ_EMITENTE, V.IE_EMITENTE, V.NOME_DEST,
       TALVO.FORMATA_CNPJ(V.CNPJ_CPF_DEST) CNPJ_CPF_DEST, V.INSCRICAO_ESTADUAL_DEST, V.ENDERECO_DEST, V.BAIRRO_DEST,
       V.CIDADE_DEST, TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA, V.BASE_CALCULO_ICMS, V.VALOR_ICMS,
       V.BASE_CALCULO_ICMS_ST, V.VALOR_ICMS_ST, V.TOTAL_PRODUTOS, V.VALOR_FRETE, V.VALOR_SEGURO, V.VALOR_DESCONTO,
       V.VALOR_IPI, V.DESPESAS_ACESSORIAS, NVL(V.VALOR_TOTAL, 0) VALOR_TOTAL, V.TRANSPORTADORA,
       TALVO.FORMATA_CNPJ(V.CNPJ_TRANSPORTADORA) CNPJ_TRANSPORTADORA, V.CIDADE_TRANSPORTADORA,
       CASE V.CODIGO_MODALIDADE_FRETE WHEN 0 THEN 1 WHEN 1 THEN 2 END MODALIDADE_FRETES, V.QUANTIDADE_VOLUMES,
       V.ESPECIE_VOLUMES, V.MARCA, V.PESO_LIQUIDO, V.PESO_BRUTO, V.INFORMACOES_COMPLEMENTARES
  FROM TALVO_NFE.VW_NFE2 V
 WHERE V.ID_NOTA_FISCAL IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
 ORDER BY V.SERIE, V.NUMERO_DOCUMENTO, V.ID_NOTA_FISCAL
)SQL";

// Their items with the ICMS situation, base, value and rate and the IPI value and rate.
const char* kSqlItensTexto = R"SQL(
SELECT I.ID_NOTA_FISCAL, I.NUMERO_ITEM, I.CODIGO_PRODUTO, I.DESCRICAO, I.NCM, I.CFOP, I.UNIDADE,
       SUBSTR(I.CODIGO_SITUACAO_TRIBUTARIA, 2, 2) CST, NVL(I.QUANTIDADE, 0) QUANTIDADE,
       NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(I.VALOR_TOTAL, 0) VALOR_ITEM,
       NVL(I.BASE_CALCULO_ICMS, 0) BASE_CALCULO_ICMS, NVL(I.VALOR_ICMS, 0) VALOR_ICMS,
       NVL(I.VALOR_IPI, 0) VALOR_IPI, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS, NVL(I.ALIQUOTA_IPI, 0) ALIQUOTA_IPI
  FROM TALVO_NFE.ITEM_NOTA_FISCAL I
 WHERE I.ID_NOTA_FISCAL IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
 ORDER BY I.ID_NOTA_FISCAL, I.NUMERO_ITEM
)SQL";

// Duplicates for both note designs. The filter drops those of zero value and also those with a
// null value, because a comparison with null is not true in SQL. POSICAO gives the order inside a
// note.
const char* kSqlFaturas = R"SQL(
SELECT F.ID_NOTA_FISCAL, F.NUMERO_TITULO, F.DATA_VENCIMENTO, F.VALOR_DUPLICATA
  FROM TALVO_NFE.VW_FATURA2 F
 WHERE F.ID_NOTA_FISCAL IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
   AND F.VALOR_DUPLICATA > 0
 ORDER BY F.ID_NOTA_FISCAL, F.POSICAO
)SQL";

// The whole transport document: its parties (the payer by its role), the
// kinds of document and service, taxes and values, what substitutes or
// annuls it, the road data, its protocols and the company; with its first
// insurance, its first cargo line (the quantity with four decimals), its
// toll voucher and its driver.
const char* kSqlCTe = R"SQL(
SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.MODELO_DOCUMENTO_FISCAL MODELO, C.CHAVE_ACESSO, C.SITUACAO,
       C.DATA_EMISSAO, C.CFOP, C.CFOP_DESCRICAO, NVL(CAT.DESCRICAO, ' ') CATEGORIA,
       NVL(C.EMITENTE_RAZAO_SOCIAL, E.RAZAO_SOCIAL) EMITENTE, C.EMITENTE_CNPJ, C.REMETENTE_RAZAO_SOCIAL, C.DESTINATARIO_RAZAO_SOCIAL,
       C.EXPEDIDOR_RAZAO_SOCIAL, C.RECEBEDOR_RAZAO_SOCIAL,
       CASE NVL(C.TOMADOR_PAPEL, 4) WHEN 0 THEN C.REMETENTE_RAZAO_SOCIAL WHEN 1 THEN C.EXPEDIDOR_RAZAO_SOCIAL
                                    WHEN 2 THEN C.RECEBEDOR_RAZAO_SOCIAL WHEN 3 THEN C.DESTINATARIO_RAZAO_SOCIAL
                                    ELSE C.TOMADOR_RAZAO_SOCIAL END TOMADOR_RAZAO_SOCIAL,
       DECODE(NVL(C.TIPO_CTE, 0), 0, 'Normal', 1, 'Complemento de Valores', 2, 'Anulação', 3, 'Substituto')
         DESCRICAO_TIPO_CTE,
       DECODE(NVL(C.TIPO_SERVICO, 0), 0, 'Normal', 1, 'Subcontratação', 2, 'Redespacho', 3, 'Redespacho Intermediário',
              4, 'Serviço Vinculado a Multimodal') DESCRICAO_TIPO_SERVICO,
       C.CIDADE_INI_XMUN || ' - ' || C.CIDADE_INI_UF ORIGEM, C.CIDADE_FIM_XMUN || ' - ' || C.CIDADE_FIM_UF DESTINO,
       C.PRODUTO_PREDOMINANTE, NVL(C.VALOR_TOTAL_CARGA, 0) VALOR_TOTAL_CARGA,
       NVL(C.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PREST_SERVICO_TOTAL,
       NVL(C.VALOR_PRESTACAO_SERV_RECEBER, 0) VALOR_PRESTACAO_SERV_RECEBER,
       NVL(C.ICMS_BASE_CALCULO, 0) ICMS_BASE_CALCULO, NVL(C.ICMS_ALIQUOTA, 0) ICMS_ALIQUOTA,
       NVL(C.ICMS_ALIQUOTA_REDUCAO, 0) ICMS_ALIQUOTA_REDUCAO, NVL(C.ICMS_VALOR, 0) ICMS_VALOR,
       NVL(C.CTESUB_VALOR_DOCUMENTO, 0) CTESUB_VALOR_DOCUMENTO, C.CTEANU_CH_ACESSO_ANULADA,
       C.MRODO_RNTRC, C.REGISTRO_CIOT, C.NUMERO_PROTOCOLO, C.NUMERO_PROTOCOLO_CANCELAMENTO,
       NVL(C.OBSERVACOES_GERAIS, ' ') OBSERVACOES_GERAIS,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.ENDERECO || ' ' || E.NUMERO || CASE WHEN LENGTH(TRIM(E.BAIRRO)) > 0 THEN ' - ' || E.BAIRRO END ENDERECO_EMPRESA,
       E.CIDADE || ' - ' || E.UF CIDADE_EMPRESA, E.TELEFONE TELEFONE_EMPRESA, E.CEP CEP_EMPRESA,
       SG.NOME_SEGURADORA, SG.NUMERO_APOLICE, SG.NUMERO_AVERBACAO,
       CG.TIPO_MEDIDA, REPLACE(TO_CHAR(CG.QUANTIDADE, 'FM999999999990.0000'), '.', ',') QUANTIDADE_CARGA,
       VP.CNPJ_FORNECEDOR CNPJ_FORNECEDOR_PEDAGIO, VP.NUMERO_COMPROVANTE, NVL(VP.VALOR, 0) VALOR_PEDAGIO,
       MT.NOME NOME_MOTORISTA, MT.CPF CPF_MOTORISTA,
       ROW_NUMBER() OVER (ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CTE) PAGINA_CONFERENCIA
  FROM TALVO_FIS.CTE C
  LEFT JOIN TALVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE
  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN TALVO_FIS.CTE_SEGURO SG ON SG.ID_CTE_SEGURO =
       (SELECT MIN(S.ID_CTE_SEGURO) FROM TALVO_FIS.CTE_SEGURO S WHERE S.ID_CTE = C.ID_CTE)
  LEFT JOIN TALVO_FIS.CTE_CARGA CG ON CG.ID_CTE_CARGA =
       (SELECT MIN(Q.ID_CTE_CARGA) FROM TALVO_FIS.CTE_CARGA Q WHERE Q.ID_CTE = C.ID_CTE)
  LEFT JOIN TALVO_FIS.CTE_VALE_PEDAGIO VP ON VP.ID_CTE_VALE_PEDAGIO =
       (SELECT MIN(V.ID_CTE_VALE_PEDAGIO) FROM TALVO_FIS.CTE_VALE_PEDAGIO V WHERE V.ID_CTE = C.ID_CTE)
  LEFT JOIN TALVO_FIS.CTE_MOTORISTA MT ON MT.ID_CTE_MOTORISTA =
       (SELECT MIN(M.ID_CTE_MOTORISTA) FROM TALVO_FIS.CTE_MOTORISTA M WHERE M.ID_CTE = C.ID_CTE)
 WHERE C.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
 ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CTE
)SQL";

// The vehicles of the transport documents: tractors before trailers (wheel type 00 last).
const char* kSqlVeiculos = R"SQL(
SELECT V.ID_CTE, CASE WHEN V.TIPO_RODADO = '00' THEN 'Reboque' ELSE 'Tração' END TIPO_VEICULO,
       CASE V.TIPO_RODADO WHEN '00' THEN 'Não Aplicável' WHEN '01' THEN 'Truck' WHEN '02' THEN 'Toco'
                          WHEN '03' THEN 'Cavalo Mecânico' WHEN '04' THEN 'VAN' WHEN '05' THEN 'Utilitário'
                          WHEN '06' THEN 'Outros' END DESCRICAO_RODADO,
       V.PLACA_VEICULO, V.UF, V.RNTRC_PROPRIETARIO
  FROM TALVO_FIS.CTE_VEICULO V
 WHERE V.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
 GROUP BY V.ID_CTE, V.TIPO_RODADO, V.PLACA_VEICULO, V.UF, V.RNTRC_PROPRIETARIO
 ORDER BY V.ID_CTE, V.TIPO_RODADO DESC, V.PLACA_VEICULO, V.UF, V.RNTRC_PROPRIETARIO
)SQL";

// The documents a transport document carries, in their order: an NF-e by its
// key and the number inside it, any other by series and number with the
// document of the place it was picked up at (the columns a row shows are
// filled only for its kind).
const char* kSqlDocumentosCTe = R"SQL(
SELECT D.ID_CTE,
       CASE WHEN LENGTH(TRIM(D.NFE_CHAVE_ACESSO)) > 0
            THEN 'CHAVE: ' || D.NFE_CHAVE_ACESSO || ' NF ' || SUBSTR(D.NFE_CHAVE_ACESSO, 26, 9) END DESC_DOC_NFE,
       CASE WHEN LENGTH(TRIM(D.NFE_CHAVE_ACESSO)) > 0 THEN 'NFe' ELSE 'NF' END TP_DOC,
       D.RETIRADA_CNPJ, D.SERIE || '/' || D.NUMERO DESC_NF, D.NFE_CHAVE_ACESSO,
       CASE WHEN LENGTH(TRIM(D.NFE_CHAVE_ACESSO)) > 0 THEN NULL ELSE D.SERIE || '/' || D.NUMERO END DESC_NF_SEM_CHAVE,
       CASE WHEN LENGTH(TRIM(D.NFE_CHAVE_ACESSO)) > 0 THEN NULL ELSE D.RETIRADA_CNPJ END CNPJ_SEM_CHAVE
  FROM TALVO_FIS.CTE_DOCUMENTO D
 WHERE D.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
 ORDER BY D.ID_CTE, D.ID_CTE_DOCUMENTO
)SQL";

// The service components of each transport document (unit "01", no tariff),
// then its "TARIFA": the components' total per tonne of each cargo group of
// kilograms ("01", counted in tonnes) or tonnes ("02"), summed over the
// groups; a group without quantity adds nothing.
const char* kSqlServicosCTe = R"SQL(
SELECT X.ID_CTE, X.NOME, X.VALOR, X.UNIDADE, X.TARIFA
  FROM (SELECT S.ID_CTE, M.DESCRICAO NOME, NVL(S.VALOR, 0) VALOR, '01' UNIDADE, 0 TARIFA,
               0 GRUPO, S.ID_CTE_SERVICO_COMPONENTE ORDEM
          FROM TALVO_FIS.CTE_SERVICO_COMPONENTE S
          JOIN TALVO_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE
          LEFT JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL
         WHERE S.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)
        UNION ALL
        SELECT C.ID_CTE, 'TARIFA' NOME, NVL(G.VALOR, 0) VALOR, '01' UNIDADE, 0 TARIFA, 1 GRUPO, 0 ORDEM
          FROM TALVO_FIS.CTE C
          LEFT JOIN (SELECT Q.ID_CTE,
                            SUM(CASE WHEN NVL(Q.QUANTIDADE, 0) = 0 THEN 0
                                     ELSE NVL(V.TOTAL, 0) / CASE WHEN Q.UNIDADE = '01' THEN Q.QUANTIDADE / 1000
                                                                 ELSE Q.QUANTIDADE END END) VALOR
                       FROM (SELECT ID_CTE, CODIGO_UNIDADE_MEDIDA UNIDADE, SUM(QUANTIDADE) QUANTIDADE
                               FROM TALVO_FIS.CTE_CARGA
                              WHERE CODIGO_UNIDADE_MEDIDA IN ('01', '02')
                              GROUP BY ID_CTE, CODIGO_UNIDADE_MEDIDA) Q
                       LEFT JOIN (SELECT ID_CTE, SUM(VALOR) TOTAL FROM TALVO_FIS.CTE_SERVICO_COMPONENTE
                                   GROUP BY ID_CTE) V ON V.ID_CTE = Q.ID_CTE
                      GROUP BY Q.ID_CTE) G ON G.ID_CTE = C.ID_CTE
         WHERE C.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = :CHAVE)) X
 ORDER BY X.ID_CTE, X.GRUPO, X.ORDEM
)SQL";

// JSON text of a value.
std::string J(const std::string& t) {
  // Every string that enters a design as a value passes through here, field names as well as
  // captions. The quotes around it are part of the result, so callers must not add their own.
  std::string r = "\"";
  for (char c : t) {
    // The backslash goes in front and the character itself is appended right after: a"b becomes
    // "a\"b". Accented letters pass through byte by byte, since no byte of a multi-byte UTF-8
    // character equals a quote or a backslash.
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

// A caption over its field, in a bordered box.
std::string Caixa(double x, double y, double l, const std::string& rotulo, const std::string& campo,
                  const std::string& formato = "", const std::string& alinha = "esquerda") {
  // Returns three JSON elements (frame, caption, field) separated by commas but with none at the
  // end, so the caller writes the comma between one box and the next. The height is fixed at 8,
  // which is why rows of boxes in the designs lie 8 apart.
  std::string s = "{\"tipo\":\"retangulo\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
                  ",\"largura\":" + std::to_string(l) + ",\"altura\":8,\"borda\":true},";
  // Caption and field are set in by 0.8 on both sides, hence the width less 1.6: a box of 25 at x
  // 0 has its text from 0.8 to 24.2. A width of 1.6 or less would leave nothing for the text.
  s += "{\"tipo\":\"texto\",\"x\":" + std::to_string(x + 0.8) + ",\"y\":" + std::to_string(y + 0.3) +
       ",\"largura\":" + std::to_string(l - 1.6) + ",\"altura\":3,\"texto\":" + J(rotulo) +
       ",\"fonte\":{\"tamanho\":5.5}},";
  // The field starts at 3.4, just under the caption that ends at 3.3, and ends at 7.6, inside the
  // frame of 8. An empty mask leaves the "formato" member out altogether instead of writing an
  // empty one.
  s += "{\"tipo\":\"campo\",\"x\":" + std::to_string(x + 0.8) + ",\"y\":" + std::to_string(y + 3.4) +
       ",\"largura\":" + std::to_string(l - 1.6) + ",\"altura\":4.2,\"campo\":" + J(campo) +
       (formato.empty() ? "" : ",\"formato\":" + J(formato)) + ",\"alinhamento\":" + J(alinha) + "}";
  // Nothing is closed here: the elements are meant to stand inside an "elementos" array that the
  // caller has opened.
  return s;
}

// A fixed text with its own font size and weight. The default size of 7 is the same as the design
// font in kPagina, so a call without a size looks like the fields around it.
std::string Texto(double x, double y, double l, double a, const std::string& t, double tamanho = 7,
                  bool negrito = false, const std::string& alinha = "esquerda") {
  // The weight is written as the bare words true or false, because J would turn it into a JSON
  // string instead of a boolean.
  return "{\"tipo\":\"texto\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"largura\":" +
         std::to_string(l) + ",\"altura\":" + std::to_string(a) + ",\"texto\":" + J(t) + ",\"alinhamento\":" +
         J(alinha) + ",\"fonte\":{\"tamanho\":" + std::to_string(tamanho) + ",\"negrito\":" +
         (negrito ? "true" : "false") + "}}";
}

// A field without frame or caption, for table rows and the lines of the head. It names no font, so
// what kPagina sets for the design is left to apply. The height of 4 placed at y 0.3 ends at 4.3,
// inside the detail rows of 4.5.
std::string Campo(double x, double y, double l, const std::string& campo, const std::string& formato = "",
                  const std::string& alinha = "esquerda") {
  return "{\"tipo\":\"campo\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"largura\":" +
         std::to_string(l) + ",\"altura\":4,\"campo\":" + J(campo) +
         (formato.empty() ? "" : ",\"formato\":" + J(formato)) + ",\"alinhamento\":" + J(alinha) + "}";
}

// Members for the top level of a design, ending in a comma, so another member has to follow
// directly. A4 is 210 mm wide and the side margins take 10 each, which leaves the 190 that the
// bands and the rows of boxes are laid out on. Changing a margin or the orientation means laying
// out the coordinates again.
const char* kPagina =
    R"("fonte": {"familia": "DejaVu Sans", "tamanho": 7},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},)";

// The page footer as one member of "bandas", without a comma at its end: it is written last in
// that object, after "detalhe". Its two texts take the left 90 and the right 90 of the 190, with
// 10 between them.
const char* kRodape =
    R"("rodapePagina": {"altura": 6, "elementos": [
      {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
      {"tipo": "texto", "x": 0, "y": 1.5, "largura": 90, "altura": 4, "texto": "Emissão: [Data] [Hora]"},
      {"tipo": "texto", "x": 100, "y": 1.5, "largura": 90, "altura": 4, "texto": "Página: [Pagina]",
       "alinhamento": "direita"}]})";

// The head of each document's page: logo, the three title labels, issuer and document.
std::string Cabecalho(const std::string& t1, const std::string& t2, const std::string& t3, const std::string& kind,
                      const std::string& campoId, double altura) {
  // The result is left open on purpose: the "elementos" array and its object are not closed and
  // the text ends in a comma. The caller must append at least one element and then "]}". `altura`
  // is the height of the whole head, including what the caller adds below the frame.
  std::string s = "{\"altura\":" + std::to_string(altura) + ",\"elementos\":[";
  // The name "logotipo" is the one the RelatorioConferencia constructor registers the picture
  // under. The picture takes x 0 to 30, so the texts beside it begin at 32.
  s += "{\"tipo\":\"imagem\",\"x\":0,\"y\":0,\"largura\":30,\"altura\":20,\"imagem\":\"logotipo\"},";
  s += "{\"tipo\":\"retangulo\",\"x\":0,\"y\":0,\"largura\":190,\"altura\":22,\"borda\":true},";
  // Three labels of height 6 at 2, 8 and 14, which end at 20 inside the frame of 22. A label that
  // should stay blank still takes its line, so the cancelled print passes a single space for the
  // middle one.
  s += Texto(150, 2, 38, 6, t1, 12, true, "centro") + ",";
  s += Texto(150, 8, 38, 6, t2, 12, true, "centro") + ",";
  s += Texto(150, 14, 38, 6, t3, 12, true, "centro") + ",";
  s += Texto(32, 1, 116, 4, kind, 8, true) + ",";
  // Written out instead of calling Campo, which can set neither the larger bold font nor a height
  // of 5.
  s += "{\"tipo\":\"campo\",\"x\":32,\"y\":6,\"largura\":116,\"altura\":5,\"campo\":\"EMITENTE\","
       "\"fonte\":{\"tamanho\":9,\"negrito\":true}},";
  (void)campoId;
  return s;
}

// One design for both kinds of note: `nfse` changes the line that names the document and the title
// of the report, while the boxes, datasets and fields stay the same.
std::string ModeloNotas(const std::string& t1, const std::string& t2, const std::string& t3, bool nfse) {
  // The head is 66 high and its last row of boxes starts at 53 and ends at 61, which leaves 5
  // before the detail band. A further row of 8 needs a larger value here.
  std::string cab = Cabecalho(t1, t2, t3, nfse ? "NFS-e - Nota Fiscal de Serviço Eletrônica" : "NF-e - DANFE",
                              "ID_NOTA_FISCAL", 66);
  // The address and town lines end at 19, still inside the frame of 22. The boxes below it start
  // at 24.
  cab += Campo(32, 11, 116, "ENDERECO_EMITENTE") + "," + Campo(32, 15, 60, "CIDADE_EMITENTE") + ",";
  cab += Texto(95, 15, 12, 4, "CNPJ:") + "," + Campo(106, 15, 42, "CNPJ_EMITENTE") + ",";
  // The widths of a row of boxes add up to the page width, here 25 + 15 + 20 + 130 = 190, and each
  // x is the sum of the widths before it. Widening one box means narrowing another and moving
  // those between them.
  cab += Caixa(0, 24, 25, "NÚMERO", "NUMERO_DOCUMENTO", "0") + "," + Caixa(25, 24, 15, "SÉRIE", "SERIE") + ",";
  cab += Caixa(40, 24, 20, "TIPO", "TIPO") + "," + Caixa(60, 24, 130, "CHAVE DE ACESSO", "CHAVE_ACESSO") + ",";
  cab += Caixa(0, 32, 110, "NATUREZA DA OPERAÇÃO", "NATUREZA_OPERACAO") + ",";
  cab += Caixa(110, 32, 40, "DATA DE EMISSÃO", "DATA_EMISSAO", "dd/mm/yyyy") + ",";
  cab += Caixa(150, 32, 40, "DATA DE SAÍDA/ENTRADA", "DATA_SAIDA_ENTRADA", "dd/mm/yyyy") + ",";
  cab += Texto(0, 41, 190, 4, "DESTINATÁRIO / REMETENTE", 7, true) + ",";
  cab += Caixa(0, 45, 120, "NOME / RAZÃO SOCIAL", "NOME_DEST") + "," + Caixa(120, 45, 40, "CNPJ / CPF", "CNPJ_CPF_DEST") +
         "," + Caixa(160, 45, 30, "INSCRIÇÃO ESTADUAL", "INSCRICAO_ESTADUAL_DEST") + ",";
  // The last box has no comma after it, because the next line closes the array that Cabecalho left
  // open.
  cab += Caixa(0, 53, 100, "ENDEREÇO", "ENDERECO_DEST") + "," + Caixa(100, 53, 40, "BAIRRO", "BAIRRO_DEST") + "," +
         Caixa(140, 53, 50, "MUNICÍPIO - UF", "CIDADE_DEST");
  cab += "]}";

  // Mask of the money columns. Quantities and weights use three decimals and the unit value four,
  // so those calls spell out their own masks.
  const std::string m = "#,##0.00";
  // The detail band prints once per row of "notas", which is once per note, so the totals and the
  // carrier stand here while the items and duplicates come from the subdetails after it.
  std::string det = "{\"altura\":44,\"elementos\":[";
  det += Texto(0, 0, 190, 4, "CÁLCULO DO IMPOSTO", 7, true) + ",";
  det += Caixa(0, 4, 38, "BASE DE CÁLCULO DO ICMS", "BASE_CALCULO_ICMS", m, "direita") + "," +
         Caixa(38, 4, 38, "VALOR DO ICMS", "VALOR_ICMS", m, "direita") + "," +
         Caixa(76, 4, 38, "BASE DE CÁLCULO ICMS ST", "BASE_CALCULO_ICMS_ST", m, "direita") + "," +
         Caixa(114, 4, 38, "VALOR DO ICMS ST", "VALOR_ICMS_ST", m, "direita") + "," +
         Caixa(152, 4, 38, "VALOR TOTAL DOS PRODUTOS", "TOTAL_PRODUTOS", m, "direita") + ",";
  // Six boxes of 32 + 32 + 31 + 31 + 26 + 38 = 190. The last one starts at 152 like the last box
  // of the row above, so the total of the note stands right under the total of the products.
  det += Caixa(0, 12, 32, "VALOR DO FRETE", "VALOR_FRETE", m, "direita") + "," +
         Caixa(32, 12, 32, "VALOR DO SEGURO", "VALOR_SEGURO", m, "direita") + "," +
         Caixa(64, 12, 31, "DESCONTO", "VALOR_DESCONTO", m, "direita") + "," +
         Caixa(95, 12, 31, "OUTRAS DESPESAS", "DESPESAS_ACESSORIAS", m, "direita") + "," +
         Caixa(126, 12, 26, "VALOR DO IPI", "VALOR_IPI", m, "direita") + "," +
         Caixa(152, 12, 38, "VALOR TOTAL DA NOTA", "VALOR_TOTAL", m, "direita") + ",";
  // The second block starts at 20.5 because the taxes end at 20: two rows of 8 under a heading of
  // 4.
  det += Texto(0, 20.5, 190, 4, "TRANSPORTADOR / VOLUMES TRANSPORTADOS", 7, true) + ",";
  det += Caixa(0, 24.5, 90, "RAZÃO SOCIAL", "TRANSPORTADORA") + "," +
         Caixa(90, 24.5, 30, "FRETE POR CONTA", "MODALIDADE_FRETE") + "," +
         Caixa(120, 24.5, 35, "CNPJ / CPF", "CNPJ_TRANSPORTADORA") + "," +
         Caixa(155, 24.5, 35, "MUNICÍPIO - UF", "CIDADE_TRANSPORTADORA") + ",";
  // The number of volumes prints without decimals. This row ends at 40.5, inside the band height
  // of 44.
  det += Caixa(0, 32.5, 30, "QUANTIDADE", "QUANTIDADE_VOLUMES", "0", "direita") + "," +
         Caixa(30, 32.5, 40, "ESPÉCIE", "ESPECIE_VOLUMES") + "," + Caixa(70, 32.5, 40, "MARCA", "MARCA") + "," +
         Caixa(110, 32.5, 40, "PESO BRUTO", "PESO_BRUTO", "#,##0.000", "direita") + "," +
         Caixa(150, 32.5, 40, "PESO LÍQUIDO", "PESO_LIQUIDO", "#,##0.000", "direita");
  det += "]}";

  // The captions of the item table. Each one has the same x, width and alignment as its field in
  // itensDet below, for instance 126, 20 and "direita" for the quantity, so a column has to be
  // moved in both strings.
  std::string itensCab = "{\"altura\":10,\"elementos\":[" + Texto(0, 1, 190, 4, "DADOS DOS PRODUTOS / SERVIÇOS", 7, true) +
                         ",{\"tipo\":\"retangulo\",\"x\":0,\"y\":5,\"largura\":190,\"altura\":5,\"borda\":true}," +
                         Texto(1, 5.5, 18, 4, "CÓDIGO", 6, true) + "," + Texto(20, 5.5, 70, 4, "DESCRIÇÃO", 6, true) +
                         "," + Texto(91, 5.5, 14, 4, "NCM", 6, true) + "," + Texto(106, 5.5, 10, 4, "CFOP", 6, true) +
                         "," + Texto(117, 5.5, 8, 4, "UN", 6, true) + "," +
                         Texto(126, 5.5, 20, 4, "QUANT.", 6, true, "direita") + "," +
                         Texto(147, 5.5, 20, 4, "V. UNIT.", 6, true, "direita") + "," +
                         Texto(168, 5.5, 21, 4, "V. TOTAL", 6, true, "direita") + "]}";
  // One row of 4.5 per item. The unit value keeps four decimals and the line total two, so
  // multiplying the printed figures may differ from the printed total by a rounding.
  std::string itensDet = "{\"altura\":4.5,\"elementos\":[" + Campo(1, 0.3, 18, "CODIGO_PRODUTO") + "," +
                         Campo(20, 0.3, 70, "DESCRICAO") + "," + Campo(91, 0.3, 14, "NCM") + "," +
                         Campo(106, 0.3, 10, "CFOP") + "," + Campo(117, 0.3, 8, "UNIDADE") + "," +
                         Campo(126, 0.3, 20, "QUANTIDADE", "#,##0.000", "direita") + "," +
                         Campo(147, 0.3, 20, "VALOR_UNITARIO", "#,##0.0000", "direita") + "," +
                         Campo(168, 0.3, 21, "VALOR_ITEM", m, "direita") + "]}";
  // The duplicates use three columns at 1, 45 and 80, shared with the fields of fatDet.
  std::string fatCab = "{\"altura\":9,\"elementos\":[" + Texto(0, 1, 190, 4, "FATURA / DUPLICATAS", 7, true) + "," +
                       Texto(1, 5, 40, 4, "NÚMERO", 6, true) + "," + Texto(45, 5, 30, 4, "VENCIMENTO", 6, true) + "," +
                       Texto(80, 5, 30, 4, "VALOR", 6, true, "direita") + "]}";
  std::string fatDet = "{\"altura\":4.5,\"elementos\":[" + Campo(1, 0.3, 40, "NUMERO_TITULO") + "," +
                       Campo(45, 0.3, 30, "DATA_VENCIMENTO", "dd/mm/yyyy") + "," +
                       Campo(80, 0.3, 30, "VALOR_DUPLICATA", m, "direita") + "]}";
  // Footer of the note's group, so it follows the items and duplicates. "quebraLinha" asks for the
  // text to be wrapped in the width of 190. The field is 8 high and ends at 14 within the band of
  // 16.
  std::string rodapeGrupo =
      "{\"altura\":16,\"elementos\":[" + Texto(0, 2, 190, 4, "DADOS ADICIONAIS - INFORMAÇÕES COMPLEMENTARES", 7, true) +
      ",{\"tipo\":\"campo\",\"x\":0,\"y\":6,\"largura\":190,\"altura\":8,\"campo\":\"INFORMACOES_COMPLEMENTARES\","
      "\"quebraLinha\":true}]}";

  // Puts the pieces together. The group on ID_NOTA_FISCAL starts a page for each note and repeats
  // the head when a note runs over to another page. The two subdetails pick their rows by the same
  // id, so the order of the items query need not match that of the notes. "imprimeSeVazio" false
  // asks for no print when no note is found. kPagina brings its own comma, so "bandas" follows it
  // directly.
  return std::string("{\"titulo\":") + J(nfse ? "RelatorioNFSe" : "Relatorio") +
         ",\"dados\":\"notas\",\"imprimeSeVazio\":false," + kPagina + "\"bandas\":{\"detalhe\":" + det + "," + kRodape +
         "},\"grupos\":[{\"campo\":\"ID_NOTA_FISCAL\",\"novaPagina\":true,\"repeteCabecalho\":true,\"cabecalho\":" + cab +
         ",\"rodape\":" + rodapeGrupo + "}],\"subdetalhes\":[" +
         "{\"dados\":\"itens\",\"ligacao\":[{\"mestre\":\"ID_NOTA_FISCAL\",\"detalhe\":\"ID_NOTA_FISCAL\"}],"
         "\"cabecalho\":" + itensCab + ",\"detalhe\":" + itensDet + "}," +
         "{\"dados\":\"faturas\",\"ligacao\":[{\"mestre\":\"ID_NOTA_FISCAL\",\"detalhe\":\"ID_NOTA_FISCAL\"}],"
         "\"cabecalho\":" + fatCab + ",\"detalhe\":" + fatDet + "}]}";
}

// The hand-over's conference: the issuer's trade name, address, town and phone beside the logo, the
// note's number and series with "Saída: 1" / "Entrada: 2" and its type, then per note the DANFE's
// blocks in their mixed-case captions, the items with their taxes, the duplicates and the
// additional data with the fiscal reserve.
std::string ModeloNotasTexto() {
  // Reads the columns of kSqlNotasTexto and kSqlItensTexto, such as FANTASIA_EMITENTE, TIPO_NOTA
  // or CST, which the plain queries do not give. The constructor picks those two queries for the
  // same kind that selects this design.
  const std::string m = "#,##0.00";
  std::string cab = "{\"altura\":70,\"elementos\":[";
  // The head is written out instead of calling Cabecalho, since its frame is 24 high rather than
  // 22 and the title on the right is one line instead of three.
  cab += "{\"tipo\":\"imagem\",\"x\":0,\"y\":0,\"largura\":30,\"altura\":20,\"imagem\":\"logotipo\"},";
  cab += "{\"tipo\":\"retangulo\",\"x\":0,\"y\":0,\"largura\":190,\"altura\":24,\"borda\":true},";
  cab += "{\"tipo\":\"campo\",\"x\":32,\"y\":1,\"largura\":100,\"altura\":5,\"campo\":\"FANTASIA_EMITENTE\","
         "\"fonte\":{\"tamanho\":9,\"negrito\":true}},";
  // Four lines at 7, 11, 15 and 19, each 4 high, fill the space beside the logo down to 23.
  // FONE_EMITENTE already contains its "FONE: " prefix and the company number its punctuation,
  // both added in the query.
  cab += Campo(32, 7, 100, "ENDERECO_EMITENTE") + "," + Campo(32, 11, 100, "CIDADE_EMITENTE") + "," +
         Campo(32, 15, 60, "FONE_EMITENTE") + "," + Campo(32, 19, 60, "CNPJ_EMITENTE") + ",";
  cab += Texto(135, 1, 53, 5, "DANFE", 10, true, "centro") + ",";
  cab += Texto(135, 7, 25, 4, "Saída: 1") + "," + Texto(135, 11, 25, 4, "Entrada: 2") + ",";
  // The small square holds the digit that the two texts on its left explain. The field is centred
  // in it: 6 wide from 163 inside 162 to 170, and from 9 to 13 inside 7 to 15. The query gives 2
  // for document type 0 and 1 for any other value, null included.
  cab += "{\"tipo\":\"retangulo\",\"x\":162,\"y\":7,\"largura\":8,\"altura\":8,\"borda\":true},";
  cab += Campo(163, 9, 6, "TIPO_NOTA", "0", "centro") + ",";
  cab += Texto(135, 16, 10, 4, "Nº") + "," + Campo(144, 16, 20, "NUMERO_DOCUMENTO", "0") + ",";
  cab += Texto(165, 16, 10, 4, "Série") + "," + Campo(175, 16, 13, "SERIE") + ",";
  // "Controle" shows the id of the note filled up with zeros: id 1234 prints as 00001234.
  cab += Caixa(0, 26, 130, "Chave de Acesso", "CHAVE_ACESSO") + "," + Caixa(130, 26, 60, "Controle", "NOTA_SAIDA") + ",";
  cab += Caixa(0, 34, 190, "Natureza da Operação", "NATUREZA_OPERACAO") + ",";
  cab += Texto(0, 43, 190, 4, "Destinatário/Remetente", 7, true) + ",";
  cab += Caixa(0, 47, 110, "Nome/Razão Social", "NOME_DEST") + "," + Caixa(110, 47, 45, "CNPJ/CPF", "CNPJ_CPF_DEST") +
         "," + Caixa(155, 47, 35, "Data da Emissão", "DATA_EMISSAO", "dd/mm/yyyy") + ",";
  // The boxes at 155 form one column over three rows: issue date, date of exit or entry, and hour.
  // Their x and width of 35 must stay equal for the edges to line up.
  cab += Caixa(0, 55, 80, "Endereço", "ENDERECO_DEST") + "," + Caixa(80, 55, 35, "Bairro", "BAIRRO_DEST") + "," +
         Caixa(115, 55, 40, "Município - UF", "CIDADE_DEST") + "," +
         Caixa(155, 55, 35, "Data da Saída/Entrada", "DATA_SAIDA_ENTRADA", "dd/mm/yyyy") + ",";
  // The hour is the clock of the database when the query runs, not a time stored with the note, so
  // printing the same note again later shows another hour. The space from 60 to 155 stays empty.
  cab += Caixa(0, 63, 60, "Inscrição Estadual", "INSCRICAO_ESTADUAL_DEST") + "," +
         Caixa(155, 63, 35, "Hora da Saída", "HORA_SAIDA");
  cab += "]}";

  // Same positions, widths and masks as the detail of ModeloNotas. The captions differ, and the
  // freight box reads another column, so a change of layout usually belongs in both.
  std::string det = "{\"altura\":44,\"elementos\":[";
  det += Texto(0, 0, 190, 4, "Cálculo do Imposto", 7, true) + ",";
  det += Caixa(0, 4, 38, "Base de Cálculo do ICMS", "BASE_CALCULO_ICMS", m, "direita") + "," +
         Caixa(38, 4, 38, "Valor do ICMS", "VALOR_ICMS", m, "direita") + "," +
         Caixa(76, 4, 38, "Base de Cálculo ICMS Subst.", "BASE_CALCULO_ICMS_ST", m, "direita") + "," +
         Caixa(114, 4, 38, "Valor do ICMS Subst.", "VALOR_ICMS_ST", m, "direita") + "," +
         Caixa(152, 4, 38, "Valor Total dos Produtos", "TOTAL_PRODUTOS", m, "direita") + ",";
  det += Caixa(0, 12, 32, "Valor do Frete", "VALOR_FRETE", m, "direita") + "," +
         Caixa(32, 12, 32, "Valor do Seguro", "VALOR_SEGURO", m, "direita") + "," +
         Caixa(64, 12, 31, "Desconto", "VALOR_DESCONTO", m, "direita") + "," +
         Caixa(95, 12, 31, "Outras Despesas", "DESPESAS_ACESSORIAS", m, "direita") + "," +
         Caixa(126, 12, 26, "Valor do IPI", "VALOR_IPI", m, "direita") + "," +
         Caixa(152, 12, 38, "Valor Total da Nota", "VALOR_TOTAL", m, "direita") + ",";
  det += Texto(0, 20.5, 190, 4, "Transportador / Volumes Transportados", 7, true) + ",";
  // MODALIDADE_FRETES is a number from the query: freight code 0 prints 1 and code 1 prints 2.
  // Other codes find no branch in the CASE, which then yields null, and the box stays blank.
  det += Caixa(0, 24.5, 90, "Razão Social", "TRANSPORTADORA") + "," +
         Caixa(90, 24.5, 30, "Frete por Conta", "MODALIDADE_FRETES", "0", "centro") + "," +
         Caixa(120, 24.5, 35, "CNPJ/CPF", "CNPJ_TRANSPORTADORA") + "," +
         Caixa(155, 24.5, 35, "Município - UF", "CIDADE_TRANSPORTADORA") + ",";
  det += Caixa(0, 32.5, 30, "Quantidade", "QUANTIDADE_VOLUMES", "0", "direita") + "," +
         Caixa(30, 32.5, 40, "Espécie", "ESPECIE_VOLUMES") + "," + Caixa(70, 32.5, 40, "Marca", "MARCA") + "," +
         Caixa(110, 32.5, 40, "Peso Bruto", "PESO_BRUTO", "#,##0.000", "direita") + "," +
         Caixa(150, 32.5, 40, "Peso Líquido", "PESO_LIQUIDO", "#,##0.000", "direita");
  det += "]}";

  // code, description, NCM/SH, CST, CFOP, unit, quantity, unit value, total, ICMS base, ICMS, IPI, rates
  const struct {
    // Left edge and width of a column. Each x is the previous x plus its width, and the last
    // column ends at 180 + 10 = 190, so a wider column has to be paid for by another and shifts
    // those after it.
    double x, l;
    const char* titulo;
    // Column alias of kSqlItensTexto, read from the "itens" dataset.
    const char* campo;
    // An empty text means no mask: Campo then leaves the member out. It must not be a null
    // pointer, since it is converted to a std::string.
    const char* formato;
    const char* alinha;
  } colunas[] = {{0, 13, "Código", "CODIGO_PRODUTO", "", "esquerda"},
                 {13, 40, "Descrição", "DESCRICAO", "", "esquerda"},
                 {53, 15, "NCM/SH", "NCM", "", "esquerda"},
                 {68, 7, "CST", "CST", "", "esquerda"},
                 {75, 8, "CFOP", "CFOP", "", "esquerda"},
                 {83, 7, "Un.", "UNIDADE", "", "esquerda"},
                 {90, 14, "Quant.", "QUANTIDADE", "#,##0.000", "direita"},
                 {104, 14, "Valor Unit.", "VALOR_UNITARIO", "#,##0.0000", "direita"},
                 {118, 14, "Valor Total", "VALOR_ITEM", "#,##0.00", "direita"},
                 {132, 14, "Base ICMS", "BASE_CALCULO_ICMS", "#,##0.00", "direita"},
                 {146, 12, "V. ICMS", "VALOR_ICMS", "#,##0.00", "direita"},
                 {158, 11, "V. IPI", "VALOR_IPI", "#,##0.00", "direita"},
                 {169, 11, "% ICMS", "ALIQUOTA_ICMS", "#,##0.00", "direita"},
                 {180, 10, "% IPI", "ALIQUOTA_IPI", "#,##0.00", "direita"}};
  // Heading and frame come first, so every column caption added in the loop can begin with a
  // comma.
  std::string itensCab = "{\"altura\":10,\"elementos\":[" + Texto(0, 1, 190, 4, "Dados do Produto/Serviço", 7, true) +
                         ",{\"tipo\":\"retangulo\",\"x\":0,\"y\":5,\"largura\":190,\"altura\":5,\"borda\":true}";
  std::string itensDet = "{\"altura\":4.5,\"elementos\":[";
  // The detail array, unlike the caption array, starts empty. Without this flag its first element
  // would follow a comma and the JSON would not parse.
  bool primeira = true;
  for (const auto& c : colunas) {
    // Both strings take their position from the same table entry, so caption and value cannot
    // drift apart. The 0.5 left free on both sides keeps neighbours apart: the description at 13
    // with width 40 prints from 13.5 to 52.5.
    itensCab += "," + Texto(c.x + 0.5, 5.5, c.l - 1, 4, c.titulo, 5.5, true, c.alinha);
    itensDet += std::string(primeira ? "" : ",") + Campo(c.x + 0.5, 0.3, c.l - 1, c.campo, c.formato, c.alinha);
    primeira = false;
  }
  itensCab += "]}";
  itensDet += "]}";
  // Same three columns as the duplicates of ModeloNotas, over the same query, with other captions.
  std::string fatCab = "{\"altura\":9,\"elementos\":[" + Texto(0, 1, 190, 4, "Fatura", 7, true) + "," +
                       Texto(1, 5, 40, 4, "Fatura", 6, true) + "," + Texto(45, 5, 30, 4, "Data Vencimento", 6, true) +
                       "," + Texto(80, 5, 30, 4, "Valor", 6, true, "direita") + "]}";
  std::string fatDet = "{\"altura\":4.5,\"elementos\":[" + Campo(1, 0.3, 40, "NUMERO_TITULO") + "," +
                       Campo(45, 0.3, 30, "DATA_VENCIMENTO", "dd/mm/yyyy") + "," +
                       Campo(80, 0.3, 30, "VALOR_DUPLICATA", m, "direita") + "]}";
  // Two boxes side by side, 125 + 65 = 190, from 6 to 28 in a band of 30. The text on the left
  // wraps and ends at 27, inside its box. The box on the right gets just its caption and stays
  // blank.
  std::string rodapeGrupo =
      "{\"altura\":30,\"elementos\":[" + Texto(0, 2, 190, 4, "Dados Adicionais", 7, true) +
      ",{\"tipo\":\"retangulo\",\"x\":0,\"y\":6,\"largura\":125,\"altura\":22,\"borda\":true}," +
      Texto(1, 6.5, 120, 3, "INFORMAÇÔES COMPLEMENTARES", 5.5, true) +
      ",{\"tipo\":\"campo\",\"x\":1,\"y\":10,\"largura\":122,\"altura\":17,\"campo\":\"INFORMACOES_COMPLEMENTARES\","
      "\"quebraLinha\":true},{\"tipo\":\"retangulo\",\"x\":125,\"y\":6,\"largura\":65,\"altura\":22,\"borda\":true}," +
      Texto(126, 6.5, 62, 3, "RESERVADO AO FISCO", 5.5, true) + "]}";

  // The conversion to std::string is needed, as kPagina is a plain char pointer too and two of
  // those cannot be added. Group, links and dataset names are the same as in ModeloNotas, so the
  // constructor registers its sources the same way for both.
  return std::string("{\"titulo\":\"Relatorio\",\"dados\":\"notas\",\"imprimeSeVazio\":false,") + kPagina +
         "\"bandas\":{\"detalhe\":" + det + "," + kRodape +
         "},\"grupos\":[{\"campo\":\"ID_NOTA_FISCAL\",\"novaPagina\":true,\"repeteCabecalho\":true,\"cabecalho\":" + cab +
         ",\"rodape\":" + rodapeGrupo + "}],\"subdetalhes\":[" +
         "{\"dados\":\"itens\",\"ligacao\":[{\"mestre\":\"ID_NOTA_FISCAL\",\"detalhe\":\"ID_NOTA_FISCAL\"}],"
         "\"cabecalho\":" + itensCab + ",\"detalhe\":" + itensDet + "}," +
         "{\"dados\":\"faturas\",\"ligacao\":[{\"mestre\":\"ID_NOTA_FISCAL\",\"detalhe\":\"ID_NOTA_FISCAL\"}],"
         "\"cabecalho\":" + fatCab + ",\"detalhe\":" + fatDet + "}]}";
}

// `manual` changes the three title labels and the title of the report. Everything else, fields and
// datasets included, is common to the two kinds.
std::string ModeloCTe(bool manual) {
  // The head is 24 high, two more than its frame, and holds the issuer's data and the counter at
  // the bottom right, which ends at 23.9. The boxes of the document are in the detail band instead
  // of here.
  std::string cab = Cabecalho(manual ? "Conhecimento" : "DACTE", manual ? "de Transporte" : "para",
                              manual ? "Manual" : "Conferência", "CT-e - Conhecimento de Transporte", "ID_CTE", 24);
  cab += Campo(32, 11, 116, "CATEGORIA") + ",";
  cab += Campo(32, 15, 116, "ENDERECO_EMPRESA") + "," + Campo(32, 18.5, 60, "CIDADE_EMPRESA") + ",";
  cab += Texto(93, 18.5, 10, 3.5, "CEP:", 6) + "," + Campo(101, 18.5, 20, "CEP_EMPRESA") + ",";
  cab += Texto(122, 18.5, 8, 3.5, "Fone:", 6) + "," + Campo(130, 18.5, 20, "TELEFONE_EMPRESA") + ",";
  // each header printed counts one more: "1/1" on the first document of the run, "1/2" on the second
  cab += Texto(150, 20.4, 38, 3.5, "1/[PAGINA_CONFERENCIA]", 6, true, "direita") + "]}";
  const std::string m = "#,##0.00";
  // Twelve rows of boxes from 0 to 96, then the remarks from 97 to 109, in a band of 116. The
  // widths of each row add up to 190, for instance 25 + 15 + 30 + 120 in the first.
  std::string det = "{\"altura\":116,\"elementos\":[";
  det += Caixa(0, 0, 25, "NÚMERO", "NUMERO_DOCUMENTO", "0") + "," + Caixa(25, 0, 15, "SÉRIE", "SERIE") + "," +
         Caixa(40, 0, 30, "EMISSÃO", "DATA_EMISSAO", "dd/mm/yyyy") + "," +
         Caixa(70, 0, 120, "CHAVE DE ACESSO", "CHAVE_ACESSO") + ",";
  det += Caixa(0, 8, 20, "CFOP", "CFOP") + "," + Caixa(20, 8, 170, "NATUREZA DA PRESTAÇÃO", "CFOP_DESCRICAO") + ",";
  det += Caixa(0, 16, 95, "INÍCIO DA PRESTAÇÃO", "ORIGEM") + "," + Caixa(95, 16, 95, "TÉRMINO DA PRESTAÇÃO", "DESTINO") + ",";
  det += Caixa(0, 24, 95, "REMETENTE", "REMETENTE_RAZAO_SOCIAL") + "," +
         Caixa(95, 24, 95, "DESTINATÁRIO", "DESTINATARIO_RAZAO_SOCIAL") + ",";
  det += Caixa(0, 32, 95, "EXPEDIDOR", "EXPEDIDOR_RAZAO_SOCIAL") + "," +
         Caixa(95, 32, 95, "RECEBEDOR", "RECEBEDOR_RAZAO_SOCIAL") + ",";
  // The payer's name is chosen in the query by its role: 0 sender, 1 dispatcher, 2 receiver, 3
  // addressee. Role 4, a missing role or any other value takes the name stored for the payer
  // itself.
  det += Caixa(0, 40, 190, "TOMADOR DO SERVIÇO", "TOMADOR_RAZAO_SOCIAL") + ",";
  det += Caixa(0, 48, 110, "PRODUTO PREDOMINANTE", "PRODUTO_PREDOMINANTE") + "," +
         Caixa(110, 48, 80, "VALOR TOTAL DA CARGA", "VALOR_TOTAL_CARGA", m, "direita") + ",";
  // The query turns missing amounts into 0, so these boxes show a zero where the document has no
  // value.
  det += Caixa(0, 56, 38, "VALOR DA PRESTAÇÃO", "VALOR_PREST_SERVICO_TOTAL", m, "direita") + "," +
         Caixa(38, 56, 38, "VALOR A RECEBER", "VALOR_PRESTACAO_SERV_RECEBER", m, "direita") + "," +
         Caixa(76, 56, 38, "BASE DE CÁLCULO ICMS", "ICMS_BASE_CALCULO", m, "direita") + "," +
         Caixa(114, 56, 25, "ALÍQUOTA ICMS", "ICMS_ALIQUOTA", m, "direita") + "," +
         Caixa(139, 56, 25, "REDUÇÃO BC", "ICMS_ALIQUOTA_REDUCAO", m, "direita") + "," +
         Caixa(164, 56, 26, "VALOR DO ICMS", "ICMS_VALOR", m, "direita") + ",";
  // Both descriptions come from number codes. A missing code counts as 0 and prints "Normal",
  // while a code outside the lists of the query gives null and leaves the box blank.
  det += Caixa(0, 64, 48, "TIPO DO CT-E", "DESCRICAO_TIPO_CTE") + "," +
         Caixa(48, 64, 48, "TIPO DO SERVIÇO", "DESCRICAO_TIPO_SERVICO") + "," +
         Caixa(96, 64, 47, "PROTOCOLO", "NUMERO_PROTOCOLO") + "," +
         Caixa(143, 64, 47, "PROTOCOLO CANCELAMENTO", "NUMERO_PROTOCOLO_CANCELAMENTO") + ",";
  det += Caixa(0, 72, 38, "VALOR DO DOC. SUBSTITUÍDO", "CTESUB_VALOR_DOCUMENTO", m, "direita") + "," +
         Caixa(38, 72, 102, "CHAVE DO CT-E ANULADO", "CTEANU_CH_ACESSO_ANULADA") + "," +
         Caixa(140, 72, 25, "RNTRC", "MRODO_RNTRC") + "," + Caixa(165, 72, 25, "CIOT", "REGISTRO_CIOT") + ",";
  // Insurance and cargo are the entries with the lowest id of the document, blank when there is
  // none. The quantity arrives as finished text with a decimal comma, 1234.5 as "1234,5000", so it
  // gets no mask, just the alignment to the right.
  det += Caixa(0, 80, 60, "SEGURADORA", "NOME_SEGURADORA") + "," + Caixa(60, 80, 40, "APÓLICE", "NUMERO_APOLICE") + "," +
         Caixa(100, 80, 40, "AVERBAÇÃO", "NUMERO_AVERBACAO") + "," + Caixa(140, 80, 25, "MEDIDA", "TIPO_MEDIDA") + "," +
         Caixa(165, 80, 25, "QUANTIDADE", "QUANTIDADE_CARGA", "", "direita") + ",";
  // Toll voucher and driver are likewise the entries with the lowest id. Without a voucher its
  // number and supplier stay blank but the value shows zero, because the query replaces the null
  // there.
  det += Caixa(0, 88, 40, "CNPJ FORNECEDOR PEDÁGIO", "CNPJ_FORNECEDOR_PEDAGIO") + "," +
         Caixa(40, 88, 40, "COMPROVANTE", "NUMERO_COMPROVANTE") + "," +
         Caixa(80, 88, 25, "VALOR PEDÁGIO", "VALOR_PEDAGIO", m, "direita") + "," +
         Caixa(105, 88, 55, "MOTORISTA", "NOME_MOTORISTA") + "," + Caixa(160, 88, 30, "CPF", "CPF_MOTORISTA") + ",";
  det += Texto(0, 97, 190, 4, "OBSERVAÇÕES", 7, true) + ",";
  // The remarks wrap within a height of 8. This is the last element, so the text closes the array
  // and the band itself.
  det += "{\"tipo\":\"campo\",\"x\":0,\"y\":101,\"largura\":190,\"altura\":8,\"campo\":\"OBSERVACOES_GERAIS\","
         "\"quebraLinha\":true}]}";
  // The vehicles of the document, under its detail.
  std::string veicCab = "{\"altura\":10,\"elementos\":[" + Texto(0, 1, 190, 4, "VEÍCULOS", 7, true) +
                        ",{\"tipo\":\"retangulo\",\"x\":0,\"y\":5,\"largura\":190,\"altura\":5,\"borda\":true}," +
                        Texto(1, 5.5, 30, 4, "TIPO", 6, true) + "," + Texto(32, 5.5, 50, 4, "RODADO", 6, true) + "," +
                        Texto(83, 5.5, 35, 4, "PLACA", 6, true) + "," + Texto(119, 5.5, 15, 4, "UF", 6, true) + "," +
                        Texto(135, 5.5, 54, 4, "RNTRC", 6, true) + "]}";
  // The query groups by the columns shown here and the document, so a vehicle recorded twice with
  // the same data prints as one row.
  std::string veicDet = "{\"altura\":4.5,\"elementos\":[" + Campo(1, 0.3, 30, "TIPO_VEICULO") + "," +
                        Campo(32, 0.3, 50, "DESCRICAO_RODADO") + "," + Campo(83, 0.3, 35, "PLACA_VEICULO") + "," +
                        Campo(119, 0.3, 15, "UF") + "," + Campo(135, 0.3, 54, "RNTRC_PROPRIETARIO") + "]}";
  // The documents carried and the components of the service's value, each under the vehicles.
  std::string docCab = "{\"altura\":10,\"elementos\":[" + Texto(0, 1, 190, 4, "DOCUMENTOS ORIGINÁRIOS", 7, true) +
                       ",{\"tipo\":\"retangulo\",\"x\":0,\"y\":5,\"largura\":190,\"altura\":5,\"borda\":true}," +
                       Texto(1, 5.5, 18, 4, "TIPO", 6, true) + "," + Texto(20, 5.5, 110, 4, "DOCUMENTO", 6, true) + "," +
                       Texto(131, 5.5, 58, 4, "CNPJ/CPF EMITENTE", 6, true) + "]}";
  // Two fields start at x 20 on purpose, since the query fills one of them per row. With an access
  // key the first shows the key and the nine digits from its 26th position. Without one the second
  // shows series and number, such as "1/123", and the CNPJ column is filled too. Filling both
  // columns in the query would print them over each other.
  std::string docDet = "{\"altura\":4.5,\"elementos\":[" + Campo(1, 0.3, 18, "TP_DOC") + "," +
                       Campo(20, 0.3, 110, "DESC_DOC_NFE") + "," + Campo(20, 0.3, 60, "DESC_NF_SEM_CHAVE") + "," +
                       Campo(131, 0.3, 58, "CNPJ_SEM_CHAVE") + "]}";
  std::string servCab = "{\"altura\":10,\"elementos\":[" +
                        Texto(0, 1, 190, 4, "COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO", 7, true) +
                        ",{\"tipo\":\"retangulo\",\"x\":0,\"y\":5,\"largura\":190,\"altura\":5,\"borda\":true}," +
                        Texto(1, 5.5, 120, 4, "NOME", 6, true) + "," + Texto(122, 5.5, 67, 4, "VALOR", 6, true, "direita") +
                        "]}";
  // The last row of a document is its "TARIFA". With components of 500 in total and 20000 kg of
  // cargo it is 500 / 20 = 25. A further group of 10 tonnes adds 500 / 10 = 50, so the row shows
  // 75.
  std::string servDet = "{\"altura\":4.5,\"elementos\":[" + Campo(1, 0.3, 120, "NOME") + "," +
                        Campo(122, 0.3, 67, "VALOR", m, "direita") + "]}";
  // Here each document starts a page by the group on ID_CTE, but unlike the notes the group
  // neither asks for its head to be repeated nor has a footer. The subdetails follow in the order
  // written: vehicles, documents, components. Their three links and the group depend on ID_CTE
  // being selected in all four queries.
  return std::string("{\"titulo\":") + J(manual ? "ppRCT" : "DacteConferencia") +
         ",\"dados\":\"conhecimentos\",\"imprimeSeVazio\":false," + kPagina + "\"bandas\":{\"detalhe\":" + det + "," +
         kRodape + "},\"grupos\":[{\"campo\":\"ID_CTE\",\"novaPagina\":true,\"cabecalho\":" + cab + "}]," +
         "\"subdetalhes\":[{\"dados\":\"veiculos\",\"ligacao\":[{\"mestre\":\"ID_CTE\",\"detalhe\":\"ID_CTE\"}]," +
         "\"cabecalho\":" + veicCab + ",\"detalhe\":" + veicDet + "}," +
         "{\"dados\":\"documentos\",\"ligacao\":[{\"mestre\":\"ID_CTE\",\"detalhe\":\"ID_CTE\"}]," +
         "\"cabecalho\":" + docCab + ",\"detalhe\":" + docDet + "}," +
         "{\"dados\":\"servicos\",\"ligacao\":[{\"mestre\":\"ID_CTE\",\"detalhe\":\"ID_CTE\"}]," +
         "\"cabecalho\":" + servCab + ",\"detalhe\":" + servDet + "}]}";
}

}  // namespace

// The labels reach the designs of the NF-e and the NFS-e. The CT-e designs and the hand-over print
// carry fixed titles, so for them the three arguments change nothing.
std::string ModeloConferencia(Conferencia tipo, const std::string& t1, const std::string& t2, const std::string& t3) {
  switch (tipo) {
    case Conferencia::NFe:
      return ModeloNotas(t1, t2, t3, false);
    case Conferencia::NFSe:
      return ModeloNotas(t1, t2, t3, true);
    case Conferencia::CTe:
      return ModeloCTe(false);
    case Conferencia::CTeManual:
      return ModeloCTe(true);
    case Conferencia::NFeTexto:
      return ModeloNotasTexto();
  }
  // Reached when `tipo` holds none of the listed values. The result is then an empty text, which
  // is not a JSON design, so a new kind needs its own case above.
  return {};
}

// These functions lend the query texts to other code. The pointers refer to literals that last as
// long as the program, so the caller must not free them, and each text expects a value for the
// bind :CHAVE.
const char* SqlConferenciaNotas() { return kSqlNotas; }
const char* SqlConferenciaItens() { return kSqlItens; }
const char* SqlConferenciaFaturas() { return kSqlFaturas; }
// Belongs together with SqlConferenciaItensTexto. The duplicates have no variant of their own, so
// SqlConferenciaFaturas serves this print as well.
const char* SqlConferenciaNotasTexto() { return kSqlNotasTexto; }
const char* SqlConferenciaItensTexto() { return kSqlItensTexto; }
const char* SqlConferenciaCTe() { return kSqlCTe; }
const char* SqlConferenciaVeiculos() { return kSqlVeiculos; }
const char* SqlConferenciaDocumentosCTe() { return kSqlDocumentosCTe; }
const char* SqlConferenciaServicosCTe() { return kSqlServicosCTe; }

// Maps a kind to the number of its cache entry: 4 for the hand-typed CT-e, 5 for the NFS-e and 2
// for the rest, which includes the hand-over print. Printing an NF-e and then a CT-e thus reads
// the logo once, and an NFS-e after them reads again.
const QImage* LogosConferencia::Logo(Conferencia tipo) {
  // The NF-e and the CT-e conference show one image; the hand-typed CT-e and the NFS-e have their own.
  return LogoDaImagem(tipo == Conferencia::CTeManual ? 4 : tipo == Conferencia::NFSe ? 5 : 2);
}

const QImage* LogosConferencia::LogoDaImagem(int imagem) {
  // A reference, not a copy: the flag and the picture set below have to stay in the cache for the
  // next call.
  EntradaLogo& i = imagens_[imagem];
  if (!i.carregada) {
    // Set before the read, so an entry is tried a single time. A company without a logo leaves a
    // null picture that later calls return at once, without asking again.
    i.carregada = true;
    // Counts the reads made, not the calls: a second request for the same entry leaves it
    // unchanged.
    ++leituras_;
    i.imagem = LogotipoEmpresa();
  }
  // The cache keeps ownership. The caller gets a borrowed pointer that must not be deleted or kept
  // longer than this object, and it is null when there was no logo.
  return i.imagem.get();
}

// `cancelado` replaces the default labels with "Documento", a blank line and "Cancelado". A
// `chave` of 0 means the default key, 25 for the hand-typed CT-e and 5 for the other kinds, while
// any other value is taken as it is: 0 with a CT-e gives 5, 7 gives 7. It must be the key under
// which the caller stored the ids.
RelatorioConferencia::RelatorioConferencia(Conferencia tipo, bool cancelado, LogosConferencia* logos, int chave)
    : Relatorio(report::Modelo::DeJson(cancelado ? ModeloConferencia(tipo, "Documento", " ", "Cancelado")
                                                 : ModeloConferencia(tipo))),
      tipo_(tipo),
      chave_(chave ? chave : tipo == Conferencia::CTeManual ? 25 : 5) {
  // The queries run on the session of the shared data module. In Oracle, ids stored through
  // another session are seen here just after that session commits.
  db::Connection& c = DataModule_Library->Database1.Session();
  // One parameter list for all the queries, so notes, items and duplicates, or a CT-e and its
  // parts, come from the same set of ids.
  const db::Params lista{{"CHAVE", chave_}};
  if (tipo == Conferencia::NFe || tipo == Conferencia::NFSe || tipo == Conferencia::NFeTexto) {
    // This choice must agree with the design picked in ModeloConferencia: the hand-over design
    // reads columns that the plain queries lack.
    const bool texto = tipo == Conferencia::NFeTexto;
    // The sources are held in members, so they stay alive with the report after the constructor
    // returns and can be read when it prints.
    principal_ = std::make_unique<report::FonteConsulta>(c, texto ? kSqlNotasTexto : kSqlNotas, lista);
    itens_ = std::make_unique<report::FonteConsulta>(c, texto ? kSqlItensTexto : kSqlItens, lista);
    faturas_ = std::make_unique<report::FonteConsulta>(c, kSqlFaturas, lista);
    // "notas", "itens" and "faturas" are the names written in the "dados" members of both note
    // designs. The texts must match exactly.
    Relatorio.dados.Tabela("notas", *principal_);
    Relatorio.dados.Tabela("itens", *itens_);
    Relatorio.dados.Tabela("faturas", *faturas_);
  } else {
    // The CT-e query numbers its rows by the same order it sorts them in, so the counter in the
    // page head rises by one from document to document as they print.
    principal_ = std::make_unique<report::FonteConsulta>(c, kSqlCTe, lista);
    veiculos_ = std::make_unique<report::FonteConsulta>(c, kSqlVeiculos, lista);
    documentos_ = std::make_unique<report::FonteConsulta>(c, kSqlDocumentosCTe, lista);
    servicos_ = std::make_unique<report::FonteConsulta>(c, kSqlServicosCTe, lista);
    // Same rule as for the notes: these four names are the ones ModeloCTe uses for its master and
    // its three subdetails.
    Relatorio.dados.Tabela("conhecimentos", *principal_);
    Relatorio.dados.Tabela("veiculos", *veiculos_);
    Relatorio.dados.Tabela("documentos", *documentos_);
    Relatorio.dados.Tabela("servicos", *servicos_);
  }
  // With a shared cache the picture comes from there, and a null from it means no picture, without
  // a second attempt. Without a cache the report reads the logo for itself. In either case a
  // missing logo leaves "logotipo" unregistered.
  if (logos) {
    if (const QImage* logo = logos->Logo(tipo)) Relatorio.dados.Imagem("logotipo", *logo);
  } else if (auto logo = LogotipoEmpresa()) {
    Relatorio.dados.Imagem("logotipo", *logo);
  }
}

// Tells whether the id list under this report's key matches any document. It queries the database
// at each call and does not touch the sources opened in the constructor, so it reflects the list
// as it stands at that moment.
bool RelatorioConferencia::TemDocumentos() const {
  // The table follows the kind chosen at construction: CTE for the two CT-e kinds, NOTA_FISCAL for
  // the three kinds of note. The bind is named :c here, unlike the :CHAVE of the print queries,
  // and the parameter below has to use the same name.
  const std::string sql =
      tipo_ == Conferencia::CTe || tipo_ == Conferencia::CTeManual
          ? "SELECT COUNT(*) FROM TALVO_FIS.CTE C WHERE C.ID_CTE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE "
            "K.CHAVE = :c)"
          : "SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN (SELECT K.NUMERO FROM "
            "TALVO.CLAUSULA_IN K WHERE K.CHAVE = :c)";
  // COUNT(*) returns one row even when nothing matches, so an empty list gives 0 and the answer is
  // false.
  return DataModule_Library->Database1.Session().QueryValue(sql, {{"c", chave_}}).AsInteger() > 0;
}

}  // namespace edocimpressao
