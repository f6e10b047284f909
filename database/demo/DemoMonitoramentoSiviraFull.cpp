// The demo's trip send of layout "R": company 133 sends its billed load lists
// as trips to Ravex's SiviraFull service, which is the fake that
// talvo-fake-servicos serves (scripts/demo, port 18099) under
// /sivirafull/Service.asmx with the login "riotaquari" (its password kept
// scrambled as the registry's). Load list 8890 is billed in two authorised
// NF-e to two clients of the freight demo, on a carrier that uses a
// monitoring system, and waits to be sent (status pending).
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Writes company 133 with its service settings, then carrier, driver and load list 8890, then an
// order, an outgoing invoice and an NF-e for each of two clients. The connection data sits on the
// company's parameters row itself. After the loop two steps run in a fixed order:
// SeedNFeAutoridade gives the NF-e their keys, and SeedXmlAutorizado builds the stored XML around
// those keys. Invoice and NF-e share one id here, which the second step relies on.
void SeedMonitoramentoSiviraFull(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  EmpresaDemo(c, user, 133, "Frigorífico Rio Taquari Ltda", "Rio Taquari", "Coxim");
  // The trip's origin is the town of the company's postal code.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CGC = '56789123000299', CNPJ = '56789123000299', CEP = '79108000', "
            "CODIGO_MUNICIPIO = 5003306 WHERE CODIGO_EMPRESA = 133");
  // Makes a bare parameters row if there is none; the settings come with the UPDATE below, which
  // would change nothing without a row to work on.
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 133 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 133)");
  // The address, login and scrambled password are columns of this row, and so are the cargo's
  // limits: the temperature has to stay between -18 and -12, the minimum being the colder one.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 1, UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R', "
            "WEB_SERVICE_URL = 'https://127.0.0.1:18099/sivirafull/Service.asmx', WEB_SERVICE_USUARIO = 'riotaquari', "
            "WEB_SERVICE_SENHA = '23DC082332D414C8699A4B27191C07', CODIGO_CANCELAMENTO = '12', "
            "TIPO_MONITORAMENTO = 'REFRIGERADO', TEMPERATURA_MINIMA = -18, TEMPERATURA_MAXIMA = -12 "
            "WHERE CODIGO_EMPRESA = 133");
  // This carrier has the monitoring flag set to 1. The load list and both invoices name it as
  // 8890, so it is written before them.
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, TIPO_PESSOA, "
            "ENDERECO, CIDADE, UF, CEP, UTILIZA_SISTEMA_MONITORAMENTO) VALUES (8890, 'Transportes Frio Norte Ltda', "
            "'67891234000147', 'J', 'Avenida Virgínia Ferreira, 1200', 'Coxim', 'MS', '79400000', 1)");
  // Taken from the sequence once and used twice: the employee row must point to the entity
  // inserted here.
  const int64_t entidade = c.NextVal("TALVO_VEN.SQ_ENTIDADE");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, FONE, ATIVA) "
                "VALUES (:e, 'MARCOS ANTÔNIO LIMA', 'F', '52998224725', 'Coxim', 'MS', '67991234567', 1)",
                {{"e", entidade}});
  c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
                "VALUES (8890, 8890, 'MARCOS ANTÔNIO LIMA', :e)",
                {{"e", entidade}});
  // The truck is known by its plate alone, as no vehicle code is given. Carrier and driver are the
  // rows 8890 above, and the date is 09:00 of today, an hour after the invoices.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, "
                "PLACA_VEICULO, UF_PLACA, CODIGO_MOTORISTA, MOTORISTA_NOME, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (8890, 133, :d, :d, 'F', 'Faturado: viagem para a SiviraFull', 501, 8890, 0, 'C', 'RTQ2C34', "
                "'MS', 8890, 'MARCOS ANTÔNIO LIMA', UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 9.0)}, {"u", user}});
  const struct {
    int cliente, nota, numero;
    // The totals are constants that must agree with weight times price: 1200 x 31.20 = 37440.00
    // and 820.5 x 28.40 = 23302.20.
    double quilos, preco, total;
  } notas[] = {{9751, 8891, 1321, 1200, 31.20, 37440.00}, {9752, 8892, 1322, 820.5, 28.40, 23302.20}};
  int ordem = 0;
  for (const auto& n : notas) {
    // Orders 8901 and 8902 for invoices 8891 and 8892; the order's single item takes the order's
    // id as well.
    const int pedido = n.nota + 10;
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) VALUES (:s, 133, :s, :c, :d, :d + 1, 'F', 1, 8890, :o, 1, 1, "
                  "901, 0, :v)",
                  {{"s", pedido}, {"c", n.cliente}, {"d", hoje - 1}, {"o", ++ordem}, {"v", n.total}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, 1001, :q, :q, :q, :q, :q, :p, :v, 1)",
                  {{"s", pedido}, {"q", n.quilos}, {"p", n.preco}, {"v", n.total}});
    // ID_NOTA_FISCAL gets the invoice's own id, so it names the NF-e row inserted at the end of
    // this same pass. The gross weight, net plus 25 kg (1225 for the first), is repeated there and
    // has to stay equal.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, UF, ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:s, 133, :n, '1', 'NFE', :d, :d, "
                  ":c, 8890, :p, 1, 901, 8890, '5101', 'C', 'I', 'A', :v, :v, :q, :b, 'MS', :s, UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", NaHora(c, hoje, 8.0)}, {"c", n.cliente}, {"p", pedido},
                   {"v", n.total}, {"q", n.quilos}, {"b", n.quilos + 25}, {"u", user}});
    // Links the invoice's item to the order's: :p is the order id, which is also the id of its
    // item, while the price is bound as :pr to keep the two apart.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                  "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO, VALOR_UNITARIO, TOTAL_ITEM) "
                  "VALUES (:s, :s, 1001, :p, :q, :q, :pr, :v)",
                  {{"s", n.nota}, {"p", pedido}, {"q", n.quilos}, {"pr", n.preco}, {"v", n.total}});
    // The authorised NF-e the managers list for the load list.
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, ESPECIE, "
                  "NOME_DEST, CNPJ_CPF_DEST, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, ID_ENTIDADE_DEST) "
                  "SELECT :s, 133, :s, :n, '1', '55', 'A', 1, :d, 'NFE', CL.RAZAO_SOCIAL, CL.CGC, :b, :q, :v, "
                  "CL.ID_ENTIDADE FROM TALVO_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = :c",
                  {{"s", n.nota}, {"n", n.numero}, {"d", NaHora(c, hoje, 8.0)}, {"b", n.quilos + 25}, {"q", n.quilos},
                   {"v", n.total}, {"c", n.cliente}});
  }
  // Made NF-e the tax authority accepts, as the demo's other notes (a key of the company's own), and authorised.
  SeedNFeAutoridade(c, "NF.SEQUENCIAL_NOTA_SAIDA IN (8891, 8892)");
  // Has to follow SeedNFeAutoridade, as the XML is built from the key found in the row. Passing
  // n.nota works because the NF-e here has the same id as its outgoing invoice.
  for (const auto& n : notas) SeedXmlAutorizado(c, n.nota, "Frigorífico Rio Taquari Ltda");
}

}  // namespace database::demo
