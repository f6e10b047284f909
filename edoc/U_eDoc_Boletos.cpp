// Bank slips and payment services after a send, shared by both managers (see
// U_eDoc_Boletos.h). The service screen differs in two places: its
// remittance type is the account's TIPO_REMESSA alone (no "PG"), and after
// the registered slips are fetched it prints them through the service's
// print batch instead of opening the first title's stored file.
#include "edoc/U_eDoc_Boletos.h"

#include <QString>
#include <cmath>
#include <vector>

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"

namespace boletos {

namespace {

// The factory lives in a function-local static, built at first use, so another module can register
// its own during program start whatever the initialisation order. Until then it is empty.
CriaRegistroFn& Registro() {
  static CriaRegistroFn fn;
  return fn;
}
CriaCheckoutFn& Checkout() {
  static CriaCheckoutFn fn;
  return fn;
}

}  // namespace

const char* const kCaptionVendasCartao = "Integração Vendas Cartão";

// The swap leaves the earlier factory in `fn`, which is returned so that the caller can put it
// back later. Passing an empty function removes the service.
CriaRegistroFn DefineRegistroBoletos(CriaRegistroFn fn) {
  std::swap(Registro(), fn);
  return fn;
}
// Null when no factory is registered. The callers test for it and tell the user that the function
// is not available.
std::unique_ptr<RegistroBoletos> CriaRegistroBoletos() { return Registro() ? Registro()() : nullptr; }

CriaCheckoutFn DefineCheckoutCartao(CriaCheckoutFn fn) {
  std::swap(Checkout(), fn);
  return fn;
}
// Null without a registered factory, as with the slip registration; the card steps go on to refuse
// each invoice in that case.
std::unique_ptr<CheckoutCartao> CriaCheckoutCartao() { return Checkout() ? Checkout()() : nullptr; }

}  // namespace boletos

namespace edoc_sql {

// The payee comes from the title's own account, else the default account of
// its bank; numbering "B" takes the payee code from the bank.
const char* const kParametrosPlugBoleto = R"SQL(
SELECT /*PRG# 9070*/ T.*, ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,
       TO_CHAR(T.VENCIMENTO_DATA, 'DDD') || SUBSTR(TO_CHAR(T.VENCIMENTO_DATA, 'YYYY'), 4, 1) VENCIMENTO_JULIANO,
       TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.BANCO_TITULO, T.CODIGO_CEDENTE || T.DIGITO_CEDENTE)
         CODIGO_CEDENTE_FORMATADO
  FROM (SELECT X.SEQUENCIAL_TITULO_RECEBER, TO_CHAR(X.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO,
               X.NUMERO_TITULO, X.NUMERO_TITULO_BANCO, TO_CHAR(X.VENCIMENTO_DATA, 'DD/MM/YYYY') DATA_VENCIMENTO,
               TO_CHAR(X.VENCIMENTO_DATA, 'DDMMYY') DATA_VENCIMENTO_HSBC, X.VALOR, X.DESCONTO,
               TO_CHAR(X.DATA_DESCONTO, 'DD/MM/YYYY') DATA_DESCONTO, X.MORA_DIARIA, X.EMPRESA_LOCAL, X.RAZAO_SOCIAL,
               X.CNPJ_CLIENTE, X.ENDERECO || ' ' || X.BAIRRO ENDERECO_BAIRRO_CLIENTE,
               'CEP: ' || X.CEP_COBRANCA || ' ' || X.CIDADE_COBRANCA CEP_CIDADE_CLIENTE, X.COMPLEMENTO_CEDENTE,
               X.ENDERECO, X.BAIRRO, X.CEP, X.TIPO_INSCRICAO, X.NOME_CLIENTE,
               X.CODIGO_CLIENTE || '/' || X.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE, X.UF, X.CODIGO_EMPRESA,
               X.CNPJ, X.NOME_EMPRESA, X.CODIGO_REPRESENTANTE, X.CODIGO_CLIENTE, X.CIDADE, X.VALOR_MINIMO_BOLETO,
               X.NAO_EMITE_BOLETO_FATURAMENTO, X.TAXA_ADICIONAL, NULL INSTRUCAO, NULL OBSERVACAO_ESPECIE, X.MORA,
               LPAD(TO_CHAR(X.BANCO_TITULO), 3, '0') CODIGO_BANCO, X.LOCAL_PAGAMENTO, X.CARTEIRA, X.CARTEIRA_IMPRESSAO,
               X.ESPECIE_BOLETO, X.NOME_CEDENTE, X.IMPRIME_ENDERECO_CEDENTE,
               DECODE(X.IMPRIME_ENDERECO_CEDENTE, 1, X.CC_ENDERECO || ',' || X.CC_NUMERO || ' - ' || X.CC_BAIRRO ||
                      ' - ' || X.CC_CIDADE || '/' || X.CC_UF, NULL) ENDERECO_CEDENTE,
               X.IMPRIME_SACADOR_AVALISTA, X.SACADOR_AVALISTA, X.USO_BANCO_COBRANCA, X.IMPRIME_DIGITO_VERIFICADOR,
               X.NOSSO_NUMERO_REGRA_PADRAO, X.ACEITE_COBRANCA, X.CODIGO_CEDENTE, X.DIGITO_CEDENTE,
               X.CODIGO_EMPRESA_BANCO, X.IDENTIFICACAO_EMPRESA_COBRANCA, X.SEQ_CONTA_CORRENTE_DEFAULT,
               X.CONTA_CORRENTE_DEFAULT, X.DIGITO_CONTA_CORRENTE_DEFAULT, X.TIPO_CONTA, X.TIPO_IMPRESSAO_PLUGBOLETO,
               X.MULTA, X.NOTA_SAIDA, X.SEQUENCIAL_NOTA_SAIDA, X.SEQ_CONTA_CORRESPONDENTE, X.BANCO_CORRESPONDENTE,
               X.COMPLEMENTO, 'Brasil' SacadoEnderecoPais, X.ID_INTEGRACAO_PLUGBOLETO, X.DESCONTO_ABATIMENTO,
               X.TIPO_IDENTIFICADOR_BOLETO, X.COBRANCA_REGISTRADA, X.PARCELA, X.TIPO_COBRANCA_CARTEIRA,
               X.UTILIZA_COBREBEMX, X.ID_ESPECIE_COBRANCA, X.EMAIL_FINANCEIRO, X.CIP, X.NUMERO_DOCUMENTO,
               ROUND(X.VALOR * NVL(X.MULTA, 0) / 100, 2) VALOR_MULTA, X.BOLETO_RESPONSABILIDADE, X.DIAS_PROTESTO,
               NULL codigo_protesto, X.CODIGO_CONVENIO_PAGAMENTO, X.LINHA_DIGITAVEL_RECIB_PAGADOR, 'true' hibrido,
               X.conta_homologada, X.BANCO_TITULO, X.VENCIMENTO_DATA
          FROM (SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO_BANCO, T.DESCONTO,
                       T.DATA_DESCONTO, T.MORA_DIARIA, T.SEQ_CONTA_CORRESPONDENTE, T.BANCO_CORRESPONDENTE,
                       T.ID_INTEGRACAO_PLUGBOLETO, T.CODIGO_BANCO BANCO_TITULO,
                       NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(N.NUMERO_PEDIDO), 'N', TO_CHAR(N.NOTA_SAIDA),
                                  T.NUMERO_TITULO), T.NUMERO_TITULO) NUMERO_TITULO,
                       NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(N.NUMERO_PEDIDO), 'N', TO_CHAR(N.NOTA_SAIDA),
                                  T.NUMERO_TITULO), T.NUMERO_TITULO) NUMERO_DOCUMENTO,
                       CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O'
                            THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END VENCIMENTO_DATA,
                       NVL(CASE WHEN :OPCAO_VALOR = 0 THEN T.VALOR
                                WHEN :OPCAO_VALOR = 1 THEN TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(
                                     T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE)
                                ELSE TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER,
                                     :DATA_BASE) END, 0) VALOR,
                       T.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, EMP.CODIGO_EMPRESA, EMP.CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA,
                       EMP.EMAIL_FINANCEIRO,
                       NVL(EMPC.CEP, EMP.CEP) || ' ' || NVL(EMPC.CIDADE, EMP.CIDADE) || ' ' || NVL(EMPC.UF, EMP.UF)
                         COMPLEMENTO_CEDENTE,
                       C.RAZAO_SOCIAL, C.RAZAO_SOCIAL NOME_CLIENTE, C.TIPO_PESSOA TIPO_INSCRICAO, C.CODIGO_CLIENTE,
                       REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,
                       DECODE(C.ENDERECO_COBRANCA, NULL, C.ENDERECO || ', ' || C.NUMERO,
                              C.ENDERECO_COBRANCA || ', ' || C.NUMERO_COBRANCA) ENDERECO,
                       DECODE(C.ENDERECO_COBRANCA, NULL, C.BAIRRO, C.BAIRRO_COBRANCA) BAIRRO,
                       REPLACE(REPLACE(DECODE(C.ENDERECO_COBRANCA, NULL, C.CEP, C.CEP_COBRANCA), '-', ''), '.', '') CEP,
                       NVL(CID.DESCRICAO, C.CIDADE) CIDADE, NVL(CID.UF, C.UF) UF, C.CEP_COBRANCA,
                       CIDC.DESCRICAO CIDADE_COBRANCA,
                       DECODE(NVL(C.UTILIZA_MORA_DIARIA, 0), 1, C.PERCENTUAL_MORA_DIARIA, E.PERCENTUAL_MORA_DIARIA) / 100
                         MORA,
                       NVL(N.CODIGO_REPRESENTANTE, T.CODIGO_REPRESENTANTE) CODIGO_REPRESENTANTE, N.NOTA_SAIDA,
                       N.SEQUENCIAL_NOTA_SAIDA,
                       E.VALOR_MINIMO VALOR_MINIMO_BOLETO, NVL(E.NAO_EMITE_BOLETO_FATURAMENTO, 0)
                         NAO_EMITE_BOLETO_FATURAMENTO, E.TAXA_ADICIONAL, E.MULTA, E.ID_ESPECIE_COBRANCA,
                       E.CODIGO_CARTEIRA CARTEIRA, NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO,
                       NVL(E.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,
                       CA.CARTEIRA_IMPRESSAO, CA.ESPECIE_BOLETO, CA.DIAS_PROTESTO,
                       NVL(CA.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,
                       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, B.LOCAL_PAGAMENTO, BR.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO,
                       CC.NOME_CEDENTE, CC.IMPRIME_ENDERECO_CEDENTE, CC.ENDERECO CC_ENDERECO, CC.NUMERO CC_NUMERO,
                       CC.BAIRRO CC_BAIRRO, CC.CIDADE CC_CIDADE, CC.UF CC_UF, CC.USO_BANCO_COBRANCA,
                       CC.IMPRIME_DIGITO_VERIFICADOR, CC.NOSSO_NUMERO_REGRA_PADRAO, CC.ACEITE_COBRANCA,
                       CC.CODIGO_EMPRESA_BANCO, CC.IDENTIFICACAO_EMPRESA_COBRANCA, CC.UTILIZA_COBREBEMX,
                       CC.LINHA_DIGITAVEL_RECIB_PAGADOR, CC.CODIGO_CONVENIO_PAGAMENTO,
                       CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,
                       CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, CC.ID_TIPO_CONTA TIPO_CONTA, NVL(CC.CIP, '000') CIP,
                       NVL(CC.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO,
                       DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.CODIGO_EMPRESA_BANCO, CC.CODIGO_CEDENTE) CODIGO_CEDENTE,
                       DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.DIGITO_EMPRESA_BANCO, CC.DIGITO_CEDENTE) DIGITO_CEDENTE,
                       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, CC.IMPRIME_SACADOR_AVALISTA, CCR.IMPRIME_SACADOR_AVALISTA)
                         IMPRIME_SACADOR_AVALISTA,
                       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, CC.SACADOR_AVALISTA, CCR.SACADOR_AVALISTA)
                         SACADOR_AVALISTA,
                       DECODE(T.SEQ_CONTA_CORRESPONDENTE, NULL, NVL(CC.BOLETO_RESPONSABILIDADE, 'B'),
                              CCR.BOLETO_RESPONSABILIDADE) BOLETO_RESPONSABILIDADE,
                       (SELECT MIN(IC.COMPLEMENTO) FROM TALVO_FIN.INSTRUCAO_CLIENTE IC
                         WHERE IC.CODIGO_CLIENTE = T.CODIGO_CLIENTE) COMPLEMENTO,
                       DECODE(T.CODIGO_BANCO, 756, '001', TALVO_FIN.PARCELA(T.SEQUENCIAL_TITULO_RECEBER)) PARCELA,
                       NVL((SELECT MAX(H.HOMOLOGADO) FROM TALVO_FIN.HOMOLOGACAO_BOLETO H
                             WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
                               AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE,
                                                                     CC.SEQUENCIAL_CONTA_CORRENTE)), 0) conta_homologada,
                       NVL((SELECT SUM(DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) *
                                       TO_NUMBER(NVL(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), ',', '.'), '0')))
                              FROM TALVO_FIN.INSTRUCAO_TITULO IT
                              JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA
                             WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                               AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'
                               AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.INSTRUCAO_BANCO IB
                                                WHERE IB.ID_INSTRUCAO_COBRANCA = IC.ID_INSTRUCAO_COBRANCA
                                                  AND IB.CODIGO_BANCO = T.CODIGO_BANCO AND IB.NAO_ENVIAR = 1)), 0)
                         DESCONTO_ABATIMENTO
                  FROM TALVO_FIN.TITULO_RECEBER T
                  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'
                  LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER, MAX(NS.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA,
                                    MAX(NS.NOTA_SAIDA) NOTA_SAIDA, MAX(P.NUMERO_PEDIDO) NUMERO_PEDIDO,
                                    MAX(P.CODIGO_REPRESENTANTE) CODIGO_REPRESENTANTE
                               FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R
                               JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
                                 OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND NS.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO)
                               LEFT JOIN TALVO_VEN.PEDIDO P
                                 ON P.SEQUENCIAL_PEDIDO = NVL(R.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_PEDIDO)
                              WHERE 1 = 1
/*CRITERIO-01(I)*/ AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/
                              GROUP BY R.SEQUENCIAL_TITULO_RECEBER) N
                    ON N.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
                  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC
                    ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)
                  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE
                  LEFT JOIN TALVO_FIN.AGENCIA AGR ON AGR.SEQUENCIAL_AGENCIA = CCR.SEQUENCIAL_AGENCIA
                  LEFT JOIN TALVO_FIN.BANCO BR ON BR.CODIGO_BANCO = NVL(AGR.CODIGO_BANCO, CCR.CODIGO_BANCO)
                  LEFT JOIN TALVO_FIN.CARTEIRA CA
                    ON CA.CODIGO_BANCO = T.CODIGO_BANCO AND CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA
                  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
                  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = DECODE(C.ENDERECO_COBRANCA, NULL, C.CEP, C.CEP_COBRANCA)
                  LEFT JOIN TALVO_FIN.CIDADE CID ON CID.ID_CIDADE = CP.CODIGO_CIDADE
                  LEFT JOIN TALVO_FIN.CEP CPC ON CPC.CEP = C.CEP_COBRANCA
                  LEFT JOIN TALVO_FIN.CIDADE CIDC ON CIDC.ID_CIDADE = CPC.CODIGO_CIDADE
                  LEFT JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                  LEFT JOIN TALVO_FIS.EMPRESA EMPC ON EMPC.CODIGO_EMPRESA = CC.CODIGO_EMPRESA
                 WHERE T.DATA_BAIXA IS NULL) X) T
 WHERE 1 = 1
/*CRITERIO-00(I)*/ AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/
/*CRITERIO-01(I)*/ AND T.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/
)SQL";

// Kept apart from the query because it must come after the closing criteria blocks, and is
// appended only once these have been switched.
const char* const kOrdemPlugBoleto = " ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER ";

}  // namespace edoc_sql

namespace {

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Trimmed and upper-cased through QString, so accented letters are handled too: " pg " compares as
// "PG".
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).trimmed().toUpper().toStdString(); }

// Key 13 holds load lists. An invoice matches by its own load list or by that list's master, so a
// master in the key brings the invoices of the lists under it.
const char* const kSqlNotasPlugBoleto = R"SQL(
SELECT NF.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA
  FROM TALVO_MAT.NOTA_SAIDA NS
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
 WHERE NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 13)
    OR R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 13)
 ORDER BY NS.SEQUENCIAL_NOTA_SAIDA
)SQL";

// Settled titles come too; the parameters query drops them later with its DATA_BAIXA IS NULL.
const char* const kSqlNotaSaidaPlugBoleto = R"SQL(
SELECT T.SEQUENCIAL_TITULO_RECEBER
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY T.SEQUENCIAL_TITULO_RECEBER
)SQL";

// Key 12 is filled by the query's own BeforeOpen with the titles of the parameters query, so
// opening it is enough. The company join is an outer one: a title without a company still comes,
// with a null CNPJ.
const char* const kSqlSolicitaPlugBoleto = R"SQL(
SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO, E.CNPJ
  FROM TALVO_FIN.TITULO_RECEBER T
  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
 WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 12)
 ORDER BY T.SEQUENCIAL_TITULO_RECEBER
)SQL";

// The account's text is used when its UTILIZA_OBSERVACAO_BOLETO is 1, the bank's otherwise. The
// outer join keeps the bank's text available when the title has no account.
const char* const kSqlObsBancos = R"SQL(
SELECT DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, CC.OBSERVACAO_BOLETO, B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO
  FROM TALVO_FIN.BANCO B
  LEFT JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE
 WHERE B.CODIGO_BANCO = :BANCO
)SQL";

// The selected invoices of clients analysed by Supplier Pay (form 2). With
// :filtrarAutorizada 1 only those billed at the authority: authorised, or
// an FS-DA invoice in processing when the analysis type sends FS-DA ones.
const char* const kSqlSupplierPayClientes = R"SQL(
SELECT NF.ID_NOTA_FISCAL, NVL(NF.ESPECIE, NS.ESPECIE) || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN TALVO_FIN.TIPO_ANALISE_CREDITO TA ON TA.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO
 WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)
   AND NVL(C.FORMA_ANALISE_CREDITO, 0) = 2
   AND (:filtrarAutorizada = 0
        OR (NVL(NF.FORMA_EMISSAO, 1) <> 5 AND NF.SITUACAO = 'A')
        OR (NVL(NF.FORMA_EMISSAO, 1) = 5 AND NVL(TA.SUPPLIER_ENVIO_NFE_FSDA, 0) = 0 AND NF.SITUACAO = 'A')
        OR (NVL(NF.FORMA_EMISSAO, 1) = 5 AND NVL(TA.SUPPLIER_ENVIO_NFE_FSDA, 0) = 1 AND NF.SITUACAO IN ('P', 'A')))
 ORDER BY NF.NUMERO_DOCUMENTO
)SQL";

// Gives a row only for an invoice that has its cancellation date, belongs to an order with a
// Supplier Pay transaction and has no Supplier Pay cancellation date yet. Once that date is filled
// the same call finds nothing, so a cancellation is not asked for twice.
const char* const kSqlSupplierNotaCancelamento = R"SQL(
SELECT NF.ID_NOTA_FISCAL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL
   AND NF.DATA_CANCELAMENTO IS NOT NULL AND NF.SUPPLIER_PAY_DATA_CANCELADA IS NULL
   AND NVL(C.FORMA_ANALISE_CREDITO, 0) = 2
)SQL";

// The selected invoices of orders paid through the payment link (card species
// with the API integration). :autorizadas 1: only the authorised ones (the
// capture after the send); 0: every one ticked (the check before it, when
// they are all still in typing).
const char* const kSqlVendasCartao = R"SQL(
SELECT NF.ID_NOTA_FISCAL, NVL(NF.ESPECIE, NS.ESPECIE) || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, P.SEQUENCIAL_PEDIDO, NF.VALOR_TOTAL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)
   AND E.TIPO = 'CT' AND NVL(E.TIPO_INTEGRACAO_API, 0) = 1
   AND (:autorizadas = 0 OR NF.SITUACAO = 'A')
 ORDER BY NF.NUMERO_DOCUMENTO
)SQL";

// Newest first, with the identifier deciding between rows of the same moment, because the caller
// reads only the first row. A status outside 1 to 7 is described as "Chargeback".
const char* const kSqlHistoricoTransacaoCartao = R"SQL(
SELECT H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,
       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado', 6, 'Não Finalizado',
              7, 'Autorizado', 'Chargeback') DESCRICAO_STATUS
  FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO H
 WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND H.OPERACAO = 'F'
 ORDER BY H.DATA DESC, H.ID_HISTORICO_TRANSACAO_CARTAO DESC
)SQL";

// A query on the shared database, open.
std::unique_ptr<db::Query> Abre(const char* sql, db::Params params) {
  // The caller owns the query, and it closes with the pointer. Errors of the opening go up, so a
  // returned query is an open one.
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().SetText(sql);
  for (const db::Param& p : params) q->ParamByName(p.name).SetValue(p.value);
  q->Open();
  return q;
}

// The Supplier Pay package's blocks, each for one invoice.
const char* const kSupplierPreAutorizacao = "BEGIN TALVO_VEN.PKG_SUPPLIER_PAY.revalidarpreautorizacao(:p_id_nota_fiscal); END;";
const char* const kSupplierFaturamento = "BEGIN TALVO_VEN.PKG_SUPPLIER_PAY.enviarfaturamento(:p_id_nota_fiscal); END;";
const char* const kSupplierBoletos = "BEGIN TALVO_VEN.PKG_SUPPLIER_PAY.solicitarboletos(:p_id_nota_fiscal); END;";
const char* const kSupplierCancelamento = "BEGIN TALVO_VEN.PKG_SUPPLIER_PAY.cancelarfaturamento(:p_id_nota_fiscal); END;";

// Neither commits nor rolls back: the block runs in whatever transaction the session has. Of the
// callers below, only the cancellation opens and ends one around it. An error raised by the
// package comes out as an exception and is left to the caller, since each step treats it
// differently.
void BlocoSupplierPay(const char* bloco, double id_nota) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(bloco);
  q.ParamByName("p_id_nota_fiscal").SetAsFloat(id_nota);
  q.ExecSQL();
}

std::string Moeda(double v) { return db::FormatFloat("#,##0.00", v); }
// Amounts are compared as whole cents because doubles carry binary remainders. 1.15 * 100 comes
// out just under 115, and rounding gives 115 where cutting the fraction would give 114.
int64_t Centavos(double v) { return std::llround(v * 100.0); }

}  // namespace

// --- the queries ----------------------------------------------------------------------------

void TF_eDoc_Frame::PreparaConsultasBoletos() {
  // The methods that use these queries call this first; the flag makes the later calls do nothing,
  // so texts and handlers are set once.
  if (consultasBoletosProntas_) return;
  consultasBoletosProntas_ = true;
  db::Database* banco = &DataModule_Library->Database1;
  struct Consulta {
    db::Query* q;
    const char* nome;
    const char* sql;
  } const consultas[] = {{&Q_NotasPlugBoleto, "Q_NotasPlugBoleto", kSqlNotasPlugBoleto},
                         {&Q_NotaSaidaPlugBoleto, "Q_NotaSaidaPlugBoleto", kSqlNotaSaidaPlugBoleto},
                         {&Q_SolicitaPlugBoleto, "Q_SolicitaPlugBoleto", kSqlSolicitaPlugBoleto},
                         {&Q_Obs_Bancos, "Q_Obs_Bancos", kSqlObsBancos}};
  for (const Consulta& c : consultas) {
    c.q->SetDatabase(banco);
    c.q->Name = c.nome;
    c.q->SQL().SetText(c.sql);
  }
  // The observation follows the title being registered.
  Q_Obs_Bancos.BeforeOpen = [this](db::DataSet&) {
    // The handler runs at each opening, so the two parameters follow the row the parameters query
    // stands on at that moment. Moving to another title changes nothing until this query is closed
    // and opened again. With no row both parameters are null and the query gives no line, as
    // nothing equals a null bank.
    const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
    Q_Obs_Bancos.ParamByName("BANCO").SetValue(
        linha ? db::Value(static_cast<int64_t>(Q_ParametrosPlugBoleto.FieldByName("BANCO_TITULO").AsInteger()))
              : db::Value());
    Q_Obs_Bancos.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetValue(linha ? Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value() : db::Value());
  };
  Q_SolicitaPlugBoleto.BeforeOpen = [this](db::DataSet&) {
    // Emptied before the test below: when the parameters query is closed the key stays empty and
    // this query opens without rows, instead of picking up the titles of an earlier run.
    LimpaClausulaIn(12);
    if (!Q_ParametrosPlugBoleto.Active()) return;
    // Walks the parameters query itself, so its position is lost; it is put back on the first
    // title at the end.
    for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next())
      InsereClausulaIn(12, TVariant::Float(Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()));
    Q_ParametrosPlugBoleto.First();
  };
}

void TF_eDoc_Frame::ReabreNotasPlugBoleto() {
  // The visible page decides what feeds the slips: on the load-list page the invoices of its load
  // lists, on the NF-e page the titles of the current invoice. With neither page visible both
  // queries stay as they were. ReabreParametrosPlugBoleto reads the result, so this has to run
  // before it.
  PreparaConsultasBoletos();
  if (TabSheetRomaneio->TabVisible()) {
    LimpaClausulaIn(13);
    // All load lists of the page go into the key, not just the selected one. With none the key is
    // left empty and the invoice query gives no rows.
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()) {
      // The page's row and its scroll steps stay as they are.
      const int linha = Q_Romaneio.RecNo();
      auto aoRolar = Q_Romaneio.AfterScroll;
      // Without this each step of the loop would fire the page's scroll handler, once per load
      // list. The row is restored while the handler is still off, and only then is the handler
      // given back.
      Q_Romaneio.AfterScroll = nullptr;
      for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next())
        InsereClausulaIn(13, TVariant::Int(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger()));
      Q_Romaneio.SetRecNo(linha);
      Q_Romaneio.AfterScroll = aoRolar;
    }
    Q_NotasPlugBoleto.Close();
    Q_NotasPlugBoleto.Open();
  } else if (TabSheetNFe->TabVisible()) {
    Q_NotaSaidaPlugBoleto.Close();
    // With no current invoice the parameter is null, which matches no invoice, so the list of
    // titles comes out empty.
    Q_NotaSaidaPlugBoleto.ParamByName("ID_NOTA_FISCAL")
        .SetValue(Q_NFe.Active() && !Q_NFe.IsEmpty() ? Q_NFe.FieldByName("ID_NOTA_FISCAL").Value() : db::Value());
    Q_NotaSaidaPlugBoleto.Open();
  }
}

void TF_eDoc_Frame::ReabreParametrosPlugBoleto() {
  // Expects ReabreNotasPlugBoleto to have run, because the keys are filled from its two queries.
  // The SQL is rebuilt from the base text at each call, then narrowed by page, ordered and opened
  // on the first title.
  PreparaConsultasBoletos();
  Q_ParametrosPlugBoleto.Close();
  // The design-time text, so the ordering below is never appended twice.
  Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto.empty() ? std::string(edoc_sql::kParametrosPlugBoleto)
                                                              : FSQLPlugBoleto);
  if (TabSheetRomaneio->TabVisible()) {
    // The key is emptied even when the invoice query is closed. The block that reads it then
    // selects nothing, rather than the invoices of an earlier run.
    LimpaClausulaIn(9);
    if (Q_NotasPlugBoleto.Active())
      for (Q_NotasPlugBoleto.First(); !Q_NotasPlugBoleto.Eof(); Q_NotasPlugBoleto.Next())
        InsereClausulaIn(9, TVariant::Float(Q_NotasPlugBoleto.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()));
    // Both criteria are switched off first and then the one for this page on. CRITERIO-01 marks
    // two places of the query: the inner join, where it decides which invoices a title is matched
    // with, and the outer WHERE, where it selects by those invoices. Both have to be on together.
    AlternaBlocosSql(Q_ParametrosPlugBoleto, {"CRITERIO-00", "CRITERIO-01"}, false);
    AlternaBlocosSql(Q_ParametrosPlugBoleto, {"CRITERIO-01"}, true);
  } else if (TabSheetNFe->TabVisible()) {
    // Here the selection is by title (key 10) and the invoice block stays off, so the number,
    // order and representative come from the highest values among all invoices related to the
    // title.
    LimpaClausulaIn(10);
    if (Q_NotaSaidaPlugBoleto.Active())
      for (Q_NotaSaidaPlugBoleto.First(); !Q_NotaSaidaPlugBoleto.Eof(); Q_NotaSaidaPlugBoleto.Next())
        InsereClausulaIn(10,
                         TVariant::Float(Q_NotaSaidaPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()));
    AlternaBlocosSql(Q_ParametrosPlugBoleto, {"CRITERIO-00", "CRITERIO-01"}, false);
    AlternaBlocosSql(Q_ParametrosPlugBoleto, {"CRITERIO-00"}, true);
  }
  // Appended after the blocks are switched, to the text that was reset above; the order by invoice
  // and title also fixes which title is first, and several decisions below look only at the first
  // one.
  Q_ParametrosPlugBoleto.SQL().SetText(Q_ParametrosPlugBoleto.SQL().Text() + edoc_sql::kOrdemPlugBoleto);
  // Option 0 takes the title's own VALOR and its due date, or the original due date when the
  // collection species says "O". Options 1 and 2 would take the open or the updated amount at
  // DATA_BASE, and 2 also puts DATA_BASE in place of the due date.
  Q_ParametrosPlugBoleto.ParamByName("OPCAO_VALOR").SetAsInteger(0);
  // The floor drops the time of day: a server time of 45000.75 becomes 45000. With option 0 the
  // date does not change the result, but the query names the parameter and it needs a value.
  Q_ParametrosPlugBoleto.ParamByName("DATA_BASE").SetAsDate(std::floor(DataHoraServidor()));
  Q_ParametrosPlugBoleto.Open();
  Q_ParametrosPlugBoleto.First();
}

std::string TF_eDoc_Frame::TipoRemessaContaPadrao() {
  // Reading the type has side effects: it reopens the slip queries and refills their IN keys (13
  // and 9 on the load-list page, 10 on the NF-e page). The first title's account answers for the
  // whole selection. No titles, no account or a blank type all give "SM".
  ReabreNotasPlugBoleto();
  ReabreParametrosPlugBoleto();
  if (Q_ParametrosPlugBoleto.IsEmpty()) return "SM";
  const db::Value conta = Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value();
  // A title without an account passes null here; the comparison then matches no row and the answer
  // is "SM".
  auto q = Abre("SELECT ID_CONTA_PLUGBOLETO, TIPO_REMESSA FROM TALVO_FIN.CONTA_CORRENTE "
                "WHERE SEQUENCIAL_CONTA_CORRENTE = :conta",
                {{"conta", conta}});
  if (q->IsEmpty()) return "SM";
  // An account of the registration service goes there whatever its remittance type; the
  // service screen knows no such accounts.
  const bool servico = dynamic_cast<TF_eDoc*>(this) != nullptr;
  // Tested before TIPO_REMESSA, so an account with an ID_CONTA_PLUGBOLETO gives "PG" even if its
  // type says "SM". For the service screen the same account gives "SM".
  if (!servico && !Maiusculas(Texto(q->FieldByName("ID_CONTA_PLUGBOLETO").Value())).empty()) return "PG";
  const std::string tipo = Maiusculas(Texto(q->FieldByName("TIPO_REMESSA").Value()));
  return tipo.empty() ? "SM" : tipo;
}

void TF_eDoc_Frame::FechaConsultasPlugBoleto() {
  // Closes the queries only; the IN keys they were filled from are emptied separately by the
  // caller.
  for (db::Query* q : {&Q_SolicitaPlugBoleto, &Q_ParametrosPlugBoleto, &Q_NotasPlugBoleto, &Q_NotaSaidaPlugBoleto,
                       &Q_Obs_Bancos})
    q->Close();
}

// --- after a send ---------------------------------------------------------------------------

void TF_eDoc_Frame::BoletosAposEnvio(db::Query& lista) {
  // Reopened so that the situations and slip lines are the ones stored after the send, not those
  // read before it.
  lista.Close();
  lista.Open();
  lista.First();
  // Three ways out: "PM", "PA" and, outside the service screen, "PG" register the slips; "SM"
  // makes them from the invoices; any other type does nothing here. "PG" on the service screen
  // falls in that last group.
  const std::string tipo = TipoRemessaContaPadrao();
  const bool servico = dynamic_cast<TF_eDoc*>(this) != nullptr;
  if (tipo == "PM" || tipo == "PA" || (tipo == "PG" && !servico)) {
    RegistraBoletosPlugBoleto();
  } else if (tipo == "SM") {
    lista.First();
    // The first invoice decides for the whole list: with a slip line already stored the operation
    // is a resend, without one a first send.
    const bool linha = !lista.IsEmpty() && !Texto(lista.FieldByName("LINHA_DIGITAVEL").Value()).empty();
    GeraBoletosNotas(lista, linha ? documentos::opReenviar : documentos::opEnviar);
  }
}

void TF_eDoc_Frame::GeraBoletosNotas(db::Query& lista, documentos::TOperacaoBoleto operacao) {
  try {
    // Key 7 receives just the invoices whose situation begins with "A", so those refused or still
    // in processing get no slip. It is filled before the financial documents are opened.
    LimpaClausulaIn(7);
    for (lista.First(); !lista.Eof(); lista.Next())
      if (Texto(lista.FieldByName("SITUACAO").Value()).rfind("A", 0) == 0)
        InsereClausulaIn(7, TVariant::Float(lista.FieldByName("ID_NOTA_FISCAL").AsFloat()));
    lista.First();
    auto financeiros = Abre(documentos::SqlDocumentosFinanceiros(), {});
    bool notasBoleto = false;
    for (; !financeiros->Eof(); financeiros->Next()) {
      // Rows marked "S" in DUPLICATA are passed over. If none remains, `notasBoleto` stays false
      // and the method leaves without making slips.
      if (financeiros->FieldByName("DUPLICATA").AsString() == "S") continue;
      InsereClausulaIn(9, TVariant::Float(financeiros->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()));
      notasBoleto = true;
    }
    // Back to the first row, because its company is read further down when the slip object is
    // made.
    financeiros->First();
    // Reading the type refills key 9, on the load-list page, with the invoices of all its load lists.
    const std::string tipo = TipoRemessaContaPadrao();
    // The type is tested here again, so the method also holds when it is called by another way
    // than BoletosAposEnvio.
    if (tipo != "SM" || !notasBoleto) return;
    // Invoices without an open title have no slip to make.
    if (Sessao()
            .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T "
                        " JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                        "   ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                        "WHERE T.DATA_BAIXA IS NULL AND R.SEQUENCIAL_NOTA_SAIDA IN "
                        "(SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 9)",
                        {})
            .AsInteger() == 0)
      return;
    // The company comes from the first financial document; the screen's own company is only the
    // fallback for an empty list.
    std::unique_ptr<documentos::BoletosNotas> boletos =
        documentos::CriaBoletos(this, financeiros->IsEmpty() ? EmpresaTela()
                                                              : financeiros->FieldByName("CODIGO_EMPRESA").AsFloat());
    if (!boletos) {
      // A step of the send, not a click: said in the log.
      exibirLog(TextoFuncaoNaoDisponivel("Boletos"), clLogPreto);
      return;
    }
    boletos->EnviaBoletoApenasSeNaoExistir(true);
    exibirLog("", clLogPreto);
    // When the accounts of the invoices are not approved the generation is skipped without an
    // error, and the keys are emptied all the same.
    if (BoletosHomologadosNotas()) {
      exibirLog("Iniciando geração e envio dos Boletos...", clLogPreto);
      if (boletos->GerenciarGeracaoBoleto(operacao, true, false))
        exibirLog("Geração dos Boletos Concluída...", clLogVerde);
      else
        exibirLog("Falha no Envio dos Boletos!", clLogVermelho);
    }
    boletos.reset();
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
  } catch (const ui::EAbort&) {
    // An abort goes on to the caller. Any other standard exception ends as a red line, so a
    // problem with the slips does not break the send that has already happened.
    throw;
  } catch (const std::exception& e) {
    exibirLog(MensagemBanco(e.what()), clLogVermelho);
  }
}

void TF_eDoc_Frame::GeraNossoNumeroTitulo(double sequencialTitulo) {
  // The transaction is taken on the database the parameters query reads, so the number is visible
  // when that query is opened again.
  db::Database& banco = *Q_ParametrosPlugBoleto.GetDatabase();
  try {
    // Uses a transaction that is already open, yet the commit below ends it either way, and the
    // rollback does the same on an error. Pending work of the caller on this database would share
    // that fate, so nothing unfinished should be open at this point.
    if (!banco.InTransaction()) banco.StartTransaction();
    db::Query q(&banco);
    q.SQL().SetText(
        "begin                                                                      \n"
        "  talvo_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);\n"
        "end;                                                                       ");
    q.ParamByName("p_sequencial_titulo_receber").SetAsFloat(sequencialTitulo);
    q.ExecSQL();
    // Committed title by title: a number given to one title stays when a later title fails.
    banco.Commit();
  } catch (const std::exception& e) {
    if (banco.InTransaction()) banco.Rollback();
    // The slip goes on without a number of its own: the clerk has to know why.
    exibirLog("Problemas ao gerar o nosso número do título " + db::FormatNumber(sequencialTitulo) + ": " +
                  MensagemBanco(e.what()),
              clLogVermelho);
  }
}

void TF_eDoc_Frame::RegistraBoletosPlugBoleto() {
  // The order is fixed: open the titles, give them bank numbers if they lack them, include them in
  // the service, then fetch and print. Each step reads queries the step before left open, and they
  // are closed only at the end.
  ReabreNotasPlugBoleto();
  ReabreParametrosPlugBoleto();
  // Run on each way out, with or without an error, so that the keys and open queries of this
  // registration do not reach the next one.
  auto fim = [this] {
    for (int chave : {9, 10, 12, 13}) LimpaClausulaIn(chave);
    FechaConsultasPlugBoleto();
  };
  try {
    if (!Q_ParametrosPlugBoleto.IsEmpty()) {
      // The first title stands for all. If its bank number is empty or just ".", the number is
      // generated for each title of the selection; if it has one, none is generated.
      const std::string nosso = Texto(Q_ParametrosPlugBoleto.FieldByName("NUMERO_TITULO_BANCO").Value());
      if (nosso.empty() || nosso == ".") {
        // The identifiers are copied first, so that the generation, which commits after each
        // title, does not run in the middle of a walk over the open query.
        std::vector<double> titulos;
        for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next())
          titulos.push_back(Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
        for (double t : titulos) GeraNossoNumeroTitulo(t);
        // The open rows still show the old numbers; the service must get the new ones.
        ReabreParametrosPlugBoleto();
      }
    }
    std::unique_ptr<boletos::RegistroBoletos> registro = boletos::CriaRegistroBoletos();
    if (!registro) {
      exibirLog(TextoFuncaoNaoDisponivel("Registro de Boletos"), clLogPreto);
      fim();
      return;
    }
    exibirLog("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...", clLogPreto);
    {
      // The braces limit the wait cursor to the inclusion: it is gone before the slips are fetched
      // and shown.
      ui::WaitCursor espera;
      // The observation query is handed over closed or open as it stands; its text for a title is
      // right only when it is opened with the parameters query on that title's row.
      registro->IncluirBoletos(Q_ParametrosPlugBoleto, Q_Obs_Bancos, RichProgresso);
    }
    // Has to run while the parameters query is still open, because the request query fills its key
    // from those rows when it opens. After `fim` it would find no titles.
    ConsultaImprimeBoletosPlugBoleto();
  } catch (...) {
    fim();
    throw;
  }
  fim();
}

void TF_eDoc_Frame::ConsultaImprimeBoletosPlugBoleto() {
  PreparaConsultasBoletos();
  Q_SolicitaPlugBoleto.Close();
  // The opening fires the handler that refills key 12. With the parameters query closed the result
  // is empty and the method returns without a message.
  Q_SolicitaPlugBoleto.Open();
  if (Q_SolicitaPlugBoleto.IsEmpty()) return;
  std::unique_ptr<boletos::RegistroBoletos> registro = boletos::CriaRegistroBoletos();
  if (!registro) {
    exibirLog(TextoFuncaoNaoDisponivel("Registro de Boletos"), clLogPreto);
    return;
  }
  // The slips are fetched for all titles of the request before either way of printing, since both
  // depend on what the service has registered.
  registro->ConsultarBoletos(Q_SolicitaPlugBoleto, "GESTAO_VENDAS", "E-DOC");
  if (dynamic_cast<TF_eDoc*>(this) != nullptr) {
    registro->ImprimirBoletos(Q_SolicitaPlugBoleto, "Print");
    return;
  }
  // Goes back to the first title whatever row the fetch left the query on. Only this title's slip
  // is opened, while the service screen prints the whole query.
  Q_SolicitaPlugBoleto.First();
  const double titulo = Q_SolicitaPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
  std::unique_ptr<documentos::BoletosNotas> form = documentos::CriaBoletos(this, EmpresaTela());
  if (!form) {
    exibirLog(TextoFuncaoNaoDisponivel("Boletos"), clLogPreto);
    return;
  }
  form->ImprimeBoletoGerado(titulo, true);
}

// --- Supplier Pay -----------------------------------------------------------------------------

void TF_eDoc_Frame::ValidaPreAutorizacaoSupplierPay() {
  // The filter is 0 because the check comes before the send, when the selected invoices are not
  // authorised yet; the filtered version would skip them.
  auto notas = Abre(kSqlSupplierPayClientes, {{"filtrarAutorizada", 0}});
  try {
    for (; !notas->Eof(); notas->Next()) {
      exibirLog("Supplier Pay - Validando Pré-Autorizações..." + notas->FieldByName("DOCUMENTO").AsString(),
                clLogPreto);
      // The first refusal leaves the loop and is raised again with the database's message made
      // readable, so the invoices after it are not checked.
      BlocoSupplierPay(kSupplierPreAutorizacao, notas->FieldByName("ID_NOTA_FISCAL").AsFloat());
      exibirLog("", clLogVerde);
      exibirLog("Supplier Pay - Pré-Autorizações - Ok", clLogVerde);
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    // Nothing of the batch has gone: the send stops here.
    throw std::runtime_error(MensagemBanco(e.what()));
  }
}

void TF_eDoc_Frame::EnviaFaturamentoSupplierPay() {
  // Only what the authority has accepted is billed. An FS-DA invoice (FORMA_EMISSAO 5) in
  // situation "P" comes along when the analysis type's SUPPLIER_ENVIO_NFE_FSDA is 1 and stays out
  // when it is 0 or null; with "A" it comes in both cases.
  auto notas = Abre(kSqlSupplierPayClientes, {{"filtrarAutorizada", 1}});
  for (; !notas->Eof(); notas->Next()) {
    const double id = notas->FieldByName("ID_NOTA_FISCAL").AsFloat();
    // The try is inside the loop, in contrast to the pre-authorisation: these invoices are already
    // out, so one failure must not keep the others from being billed.
    try {
      exibirLog("Supplier Pay - Enviando Faturamento ..." + notas->FieldByName("DOCUMENTO").AsString(), clLogPreto);
      BlocoSupplierPay(kSupplierFaturamento, id);
      exibirLog("Supplier Pay - Faturamento OK", clLogVerde);
    } catch (const std::exception& e) {
      const std::string mensagem = MensagemBanco(e.what());
      // Marks the failed invoice for processing again, so that it does not pass for finished while
      // its billing is missing.
      MarcaNFeProcessamento(id);
      exibirLog(mensagem, clLogVermelho);
    }
  }
}

void TF_eDoc_Frame::SolicitaBoletosSupplierPay() {
  auto notas = Abre(kSqlSupplierPayClientes, {{"filtrarAutorizada", 1}});
  for (; !notas->Eof(); notas->Next()) {
    // A failed slip request is only logged. The invoice keeps its situation, unlike a failed
    // billing, and the loop goes on with the next one.
    try {
      exibirLog("Supplier Pay - Solicitando Boletos ..." + notas->FieldByName("DOCUMENTO").AsString(), clLogPreto);
      BlocoSupplierPay(kSupplierBoletos, notas->FieldByName("ID_NOTA_FISCAL").AsFloat());
      exibirLog("Supplier Pay - Boletos Ok", clLogVerde);
    } catch (const std::exception& e) {
      exibirLog(MensagemBanco(e.what()), clLogVermelho);
    }
  }
}

void TF_eDoc_Frame::CancelaFaturamentoSupplierPay(double id_nota) {
  // An invoice that has nothing to cancel at Supplier Pay gives no row, and the method returns
  // without a log line or an error, so it can be called for whichever invoice was cancelled.
  auto nota = Abre(kSqlSupplierNotaCancelamento, {{"id_nota_fiscal", id_nota}});
  if (nota->IsEmpty()) return;
  db::Database& banco = DataModule_Library->Database1;
  try {
    exibirLog("Supplier Pay - Solicitando Cancelamento ...", clLogPreto);
    // An open transaction is reused and ended by the commit or rollback below, so the caller's
    // pending changes on this database are kept or lost along with the cancellation.
    if (!banco.InTransaction()) banco.StartTransaction();
    BlocoSupplierPay(kSupplierCancelamento, id_nota);
    banco.Commit();
    nota->Close();
    exibirLog("Supplier Pay - Cancelamento Ok", clLogVerde);
  } catch (const std::exception& e) {
    // The rollback comes before the invoice is marked; the other way round it could take the mark
    // back as well.
    if (banco.InTransaction()) banco.Rollback();
    const std::string mensagem = MensagemBanco(e.what());
    MarcaNFeProcessamento(id_nota);
    // Raised again rather than just logged, so the caller learns that the cancellation did not
    // reach Supplier Pay.
    throw std::runtime_error(mensagem);
  }
}

// --- card pre-authorisations of payment-link orders -----------------------------------------

void TF_eDoc_Frame::VerificaPagamentosCartao() {
  // Runs before the send, hence 0: the invoices are still in typing, and asking for authorised
  // ones would leave nothing to check.
  auto vendas = Abre(kSqlVendasCartao, {{"autorizadas", 0}});
  if (vendas->IsEmpty()) return;
  std::unique_ptr<boletos::CheckoutCartao> checkout = boletos::CriaCheckoutCartao();
  // Should this call return, `checkout` is still null and the loop refuses each invoice with the
  // same reason, so no card order is sent unchecked.
  if (!checkout) FuncaoNaoDisponivel(boletos::kCaptionVendasCartao);
  // Refused invoices are only collected here. The batch key is trimmed after the loop, so the
  // selection stays whole while it is being walked.
  std::vector<double> foraDoLote;
  // The note goes back to processing and out of this batch, with the reason in red.
  auto recusa = [&](double id, const std::string& motivo) {
    MarcaNFeProcessamento(id);
    exibirLog(motivo, clLogVermelho);
    foraDoLote.push_back(id);
  };
  for (; !vendas->Eof(); vendas->Next()) {
    const double id = vendas->FieldByName("ID_NOTA_FISCAL").AsFloat();
    const std::string pedido = vendas->FieldByName("SEQUENCIAL_PEDIDO").AsString();
    try {
      exibirLog("Integração Vendas Cartão - Consultando Pagamento ..." + vendas->FieldByName("DOCUMENTO").AsString(),
                clLogPreto);
      if (!checkout) throw std::runtime_error(TextoFuncaoNaoDisponivel(boletos::kCaptionVendasCartao));
      std::string resposta;
      const std::string status = checkout->ConsultarPagamentoCheckoutOrderNumber(pedido, resposta);
      // Anything but "OK" is the service's own message and is used as the reason for the refusal.
      if (status != "OK") throw std::runtime_error(status);
      // Read after the service has answered, and only the newest row counts. An order with no
      // history has no validity date and gets status 0, so it is refused with an empty description
      // between the parentheses.
      auto historico = Abre(kSqlHistoricoTransacaoCartao, {{"SEQUENCIAL_PEDIDO", vendas->FieldByName("SEQUENCIAL_PEDIDO").Value()}});
      const bool temVigencia = !historico->IsEmpty() && !historico->FieldByName("VIGENCIA_AUTORIZACAO").IsNull();
      const int situacao = historico->IsEmpty() ? 0 : static_cast<int>(historico->FieldByName("STATUS").AsInteger());
      // An expired authorisation is refused whatever its status; a null validity date skips this
      // test. After that only 2 ("Pago") and 7 ("Autorizado") let the invoice go on to the
      // comparison of amounts.
      if (temVigencia && DataHoraServidor() > historico->FieldByName("VIGENCIA_AUTORIZACAO").AsDateTime()) {
        recusa(id, "A Pré Autorização do Cartão de Crédito do Pedido " + pedido + " expirou!");
      } else if (situacao != 2 && situacao != 7) {
        recusa(id, "A Pré Autorização do Cartão de Crédito do Pedido " + pedido + " está com status (" +
                       (historico->IsEmpty() ? std::string() : historico->FieldByName("DESCRICAO_STATUS").AsString()) +
                       ")");
      } else {
        const double total = vendas->FieldByName("VALOR_TOTAL").AsFloat();
        const double autorizado = historico->FieldByName("VALOR").AsFloat();
        // An equal or smaller invoice passes. With 100.00 authorised, an invoice of 100.00
        // compares 10000 with 10000 and goes; one of 100.01 compares 10001 with 10000 and is
        // refused.
        if (Centavos(total) > Centavos(autorizado))
          recusa(id, "O Valor da Nota Fiscal (" + Moeda(total) +
                         ") ultrapassa o valor Pré Autorizado no Cartão de Crédito (" + Moeda(autorizado) + ")");
      }
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      // A failed query counts as a refusal too: an invoice whose payment could not be confirmed
      // leaves the batch, and the check goes on with the next one.
      recusa(id, MensagemBanco(e.what()));
    }
  }
  if (foraDoLote.empty()) return;
  // A note that failed its check is not sent with the others.
  for (double id : foraDoLote)
    Sessao().ExecuteWith("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = :id", {{"id", id}});
  // By now the refused invoices are gone from key 1, the key that holds the selected invoices for
  // the steps of this send.
  exibirLog(std::to_string(foraDoLote.size()) +
                " nota(s) retirada(s) do lote de envio por falha na pré-autorização do cartão de crédito.",
            clLogVermelho);
  // The rows already open would still include the refused invoices, so the selection is read again
  // from the first row before the send goes on.
  Q_NFeSelecionada.Close();
  Q_NFeSelecionada.Open();
  Q_NFeSelecionada.First();
}

void TF_eDoc_Frame::CapturaTransacoesCartao() {
  // Runs after the send and takes only invoices in situation "A", so no card amount is captured
  // for one the authority refused or is still processing.
  auto vendas = Abre(kSqlVendasCartao, {{"autorizadas", 1}});
  if (vendas->IsEmpty()) return;
  std::unique_ptr<boletos::CheckoutCartao> checkout = boletos::CriaCheckoutCartao();
  // As in the check before the send, a null service that gets past this line makes each invoice
  // fail in the loop with the unavailable message.
  if (!checkout) FuncaoNaoDisponivel(boletos::kCaptionVendasCartao);
  for (; !vendas->Eof(); vendas->Next()) {
    const double id = vendas->FieldByName("ID_NOTA_FISCAL").AsFloat();
    try {
      exibirLog("Integração Vendas Cartão - Atualizando valor da transação ..." +
                    vendas->FieldByName("DOCUMENTO").AsString(),
                clLogPreto);
      if (!checkout) throw std::runtime_error(TextoFuncaoNaoDisponivel(boletos::kCaptionVendasCartao));
      std::string resposta;
      // The capture goes by order, not by invoice; any answer other than "OK" becomes the error
      // text below.
      const std::string status = checkout->CapturarTransacao(vendas->FieldByName("SEQUENCIAL_PEDIDO").AsString(), resposta);
      if (status != "OK") throw std::runtime_error(status);
      exibirLog("Integração Vendas Cartão - Transação OK", clLogVerde);
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      // The invoice is already authorised and cannot be taken out of the batch, so a failed
      // capture marks it for processing, gives the reason in red and leaves the rest of the loop
      // running. An abort, by contrast, ends the loop.
      MarcaNFeProcessamento(id);
      exibirLog(MensagemBanco(e.what()), clLogVermelho);
    }
  }
}
