// Company 1's purchase invoices as the header form opens them: a draft of each category that had
// none, a CT-e freight bill carrying two invoices with the freight letter it came from, an
// electricity bill (model 06), a client's return with its occurrence reports (one of an order paid
// by card, which forces the refund) and a third report still free to link, files attached to
// invoice 4512 and to its title to pay, notes on the asset of the fixed-asset draft, and the date
// from which the invoices' costs are apportioned.
#include <string>

#include "database/demo/DemoParts.h"
#include "database/packages/Faturamento.h"

namespace database::demo {

void SeedNotasEntradaDetalhe(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  // The electricity supplier, the energy and return-report categories; the fixed-asset category
  // keeps notes per asset.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE)"
            " VALUES (13008, 'Energia Sul-Mato-Grossense S.A.', '15413826000150', 'Campo Grande', 'MS', 1, 13008)");
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, CIDADE, UF,"
            " SITUACAO) VALUES (13008, 13008, 'J', '15413826000150', 'Energia Sul-Mato-Grossense S.A.', 'Campo Grande',"
            " 'MS', 'A')");
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " SOLICITAR_BOLETIM_OCORRENCIA) VALUES"
            " (1310, 'Energia elétrica', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 1305, 0),"
            " (1311, 'Devolução de cliente com B.O.', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 0, 1303, 1)");
  c.Execute("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1"
            " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1307");
  c.Execute("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) SELECT 1 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1)");
  c.Execute("UPDATE TALVO_MAT.PARAMETRO_MATERIAIS SET CODIGO_TIPO_LIGACAO = (SELECT MIN(CODIGO) FROM TALVO_FIS.V_TIPO_LIGACAO),"
            " CODIGO_GRUPO_TENSAO = (SELECT MIN(CODIGO) FROM TALVO_FIS.V_GRUPO_TENSAO) WHERE CODIGO_EMPRESA = 1");
  // The invoices' costs are apportioned from 30 days ago on; the returns' financial rule (refund or
  // compensation) is chosen from 60 days ago on.
  c.ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET DATA_SISTEMA_CUSTO_NE = :d, INICIO_NOVA_DEV_FINANCEIRA = :i",
                {data("d", hoje - 30), data("i", hoje - 60)});

  const db::Value cliente = c.QueryValue("SELECT MIN(CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE");
  // The drafts: key, number, series, species, category, supplier (0: the client), model, days ago, totals.
  const struct {
    int seq;
    int numero;
    const char* serie;
    const char* especie;
    int categoria;
    int fornecedor;
    int modelo;
    int dias;
    const char* produtos;
    const char* total;
  } rascunhos[] = {
      {130301, 30255, "1", "CTE", 1303, 13006, 1302, 1, "1650.00", "1650.00"},  // freight of 4512 and 881
      {130302, 9188, "1", "NF", 1304, 13007, 1303, 2, "21400.00", "21400.00"},
      {130303, 5602, "1", "NFE", 1307, 13003, 1301, 3, "12800.00", "12800.00"},
      {130304, 790, "1", "NFE", 1308, 13003, 1301, 4, "980.00", "980.00"},
      {130305, 884512, "A", "NFEE", 1310, 13008, 1305, 2, "4318.27", "4318.27"},  // the electricity bill
      {130306, 1187, "1", "NF", 1311, 0, 1303, 1, "634.00", "634.00"},            // the client's return
  };
  for (const auto& r : rascunhos)
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
        " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, 1, :n, :serie, :esp, 'A', :cat, :f, :cli, '1', :origem, 'N', :emissao, :d, :m, :p, :v, 0, 0, 0,"
        " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", r.seq}, {"n", r.numero}, {"serie", r.serie}, {"esp", r.especie}, {"cat", r.categoria},
         {"f", r.fornecedor ? db::Value(r.fornecedor) : db::Value()}, {"cli", r.fornecedor ? db::Value() : cliente},
         {"origem", r.fornecedor ? "M" : "D"}, data("emissao", hoje - r.dias - 1), data("d", hoje - r.dias),
         {"m", r.modelo}, {"p", db::Value(std::string(r.produtos))}, {"v", db::Value(std::string(r.total))},
         {"u", user}});
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_TIPO_LIGACAO = (SELECT MIN(CODIGO) FROM TALVO_FIS.V_TIPO_LIGACAO),"
            " CODIGO_GRUPO_TENSAO = (SELECT MIN(CODIGO) FROM TALVO_FIS.V_GRUPO_TENSAO) WHERE SEQUENCIAL_NOTA_ENTRADA = 130305");
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 130306");

  // The freight bill came from the freight letter of company 1's CT-e 1-30250 and carries 4512 and 881.
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, DATA_EMISSAO,"
                " VALOR_PRESTACAO_SERVICO_TOTAL, CHAVE_ACESSO, FECHADO) VALUES (130301, 1, '1', 30250, 'A', :d, 1650.00,"
                " '50261211222333000181570010000302501000302503', 1)",
                {data("d", hoje - 2)});
  c.Execute("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO,"
            " TOTAL_SUBCONTRATACAO) VALUES (130301, 130301, 1320.00, 1320.00)");
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_CARTA_FRETE = 130301 WHERE SEQUENCIAL_NOTA_ENTRADA = 130301");
  c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET ORIGEM_FRETE = (SELECT MIN(ID_CIDADE) FROM TALVO_FIN.CIDADE WHERE UF = 'MS'),"
            " DESTINO_FRETE = (SELECT MAX(ID_CIDADE) FROM TALVO_FIN.CIDADE WHERE UF = 'MS')"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 130301");
  // The carrier's CT-e key, of the month it was issued in.
  c.ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :k WHERE SEQUENCIAL_NOTA_ENTRADA = 130301",
                {{"k", packages::ChaveAcessoNfe("50", c.QueryValue("SELECT TO_CHAR(:d, 'YYMM') FROM DUAL",
                                                                   {data("d", hoje - 2)}).AsString(),
                                                "77331155000135", 57, 1, 30255, 1, 30255)}});
  c.Execute("INSERT INTO TALVO_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE,"
            " SEQUENCIAL_NOTA_ENTRADA) VALUES (130301, 130301, 130001), (130302, 130301, 130002)");

  // The client's return: reports 130301 (boleto) and 130302 (paid by card) linked, 130303 free.
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES"
            " (13031, 'Cartão de crédito (loja)', 'CT')");
  c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA)"
                " VALUES (130301, 1, :c, 1), (130302, 1, :c, 13031)",
                {{"c", cliente}});
  c.ExecuteWith("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, DATA, OPERACAO,"
                " CODIGO_CLIENTE, CODIGO_EMPRESA, GERA_RECEPCAO_FISICA, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA) VALUES"
                " (130301, 130301, :d, 'I', :c, 1, 1, 130306, 1), (130302, 130302, :d, 'P', :c, 1, 0, 130306, 1),"
                " (130303, 130301, :d, 'P', :c, 1, 0, NULL, 0)",
                {data("d", hoje - 2), {"c", cliente}});
  // 20 kg at 18.50 and 12 kg at 22.00 came back linked (634.00); 8 kg at 18.50 still free.
  c.Execute("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
            " SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PESO, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, OPERACAO) VALUES"
            " (130301, 130301, 1, 18.50, 20, 4, 'KG', 'I'), (130302, 130302, 2, 22.00, 12, 2, 'KG', 'P'),"
            " (130303, 130303, 1, 18.50, 8, 1, 'KG', 'P')");

  // Invoice 4512's signed order and its title's bank slip, as files.
  c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                " NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_FORNECEDOR, ORIGEM, CODIGO_INDICE, VALOR, DATA_EMISSAO,"
                " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, USUARIO_CRIACAO, DATA_CRIACAO)"
                " VALUES (130301, 1, 1, '4512-1', '.', 13001, 'N', 1, 18450.00, :e, :v, :v, 130001, UPPER(:u), :e)",
                {data("e", hoje - 2), data("v", hoje + 28), {"u", user}});
  const std::string pdf = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";
  const db::Blob bytes(pdf.begin(), pdf.end());
  db::Params anexo{{"b", db::Value(bytes)}};
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO,"
            " NOME_ARQUIVO, ARQUIVO) VALUES (130301, 130001, 'Pedido de compra assinado', 'pedido-4512.pdf', :b)",
            anexo);
  c.Execute("INSERT INTO TALVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
            " NOME_ARQUIVO, ARQUIVO) VALUES (130301, 130301, 'Boleto da parcela 1', 'boleto-4512-1.pdf', :b)",
            anexo);
  // Past the demo's own rows, the screens' attachments and notes take numbers of their own.
  while (c.NextVal("TALVO_MAT.SQ_NOTA_ENTRADA_ANEXOS") < 130301) {
  }

  // The fixed-asset draft's cooling unit received its cost: a note on it.
  c.Execute("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, VALOR_AQUISICAO) VALUES"
            " (130301, 5602, 1, 'Unidade de refrigeração da câmara 3', 12800.00)");
  c.Execute("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR,"
            " ID_BEM) VALUES (130301, 130303, 12800.00, 130301)");
  c.Execute("INSERT INTO TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM, SEQUENCIAL_NOTA_ENTRADA,"
            " OBSERVACOES) VALUES (130301, 130301, 130303, 'Instalada pela assistência do fabricante; garantia de 12 meses')");
}

}  // namespace database::demo
