// The demo's trip monitoring: company 81 (Frigorífico Rio Pardo) sends its trips to
// Trafegus and company 82 (Frigorífico Ivinhema) to Pathfind, both on the demo's fake
// services (talvo-fake-servicos, https://127.0.0.1:18099, started by scripts/demo). Each
// has one billed load list with authorised notes and no trip yet: 8181 (truck TRF1A31,
// driver Carlos Eduardo Lima, carrier Transportes Rio Pardo) and 8281 (truck IVH2B42,
// two orders on Pathfind route 82810).
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

// A company with trip monitoring on in the given layout, its API in the registry and the
// API's resources (name, path after the API's address).
void EmpresaMonitorada(db::Connection& c, const std::string& user, int empresa, const char* nome,
                       const char* fantasia, const char* cidade, const char* layout, int api, const char* nomeApi,
                       const char* url, const char* usuario, const char* senha, const char* operador,
                       const std::vector<std::pair<const char*, const char*>>& recursos) {
  // Comes first because the next statement only updates the company's row.
  EmpresaDemo(c, user, empresa, nome, fantasia, cidade);
  // The CNPJ is picked by company number: 81 gets the first and any other number the second, so a
  // further company needs a case of its own.
  c.ExecuteWith("UPDATE TALVO_FIS.EMPRESA SET CGC = :cgc, ENDERECO = 'Rodovia MS-040', NUMERO = 'km 2',"
                " BAIRRO = 'Distrito Industrial', CEP = '79040010' WHERE CODIGO_EMPRESA = :e",
                {{"e", empresa}, {"cgc", empresa == 81 ? "81234567000124" : "82345678000172"}});
  // Adds the parameter row only if the company has none, so that the UPDATE that follows finds a
  // row in either case.
  c.ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT :e FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e)",
                {{"e", empresa}});
  // The layout decides which API column is filled. For company 81, "T" puts 8101 in
  // ID_API_CARGA_TRAFEGUS and sets the PGR code 812; for 82, "P" puts 8201 in
  // ID_API_CARGA_PATHFIND. The columns of the other layout get an empty value.
  c.ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = :l,"
                " ID_API_CARGA_TRAFEGUS = :t, ID_API_CARGA_PATHFIND = :p, CODIGO_PGR_PADRAO = :pgr"
                " WHERE CODIGO_EMPRESA = :e",
                {{"e", empresa},
                 {"l", std::string(layout)},
                 {"t", std::string(layout) == "T" ? db::Value(api) : db::Value()},
                 {"p", std::string(layout) == "P" ? db::Value(api) : db::Value()},
                 {"pgr", std::string(layout) == "T" ? db::Value(812) : db::Value()}});
  // The operator may be null, as for Trafegus, and is tested before a std::string is built from
  // it, since building one from a null pointer is undefined. The password arrives already
  // scrambled and is stored as given.
  c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, DOMINIO)"
                " VALUES (:id, :nome, :url, :usuario, :senha, :operador)",
                {{"id", api},
                 {"nome", std::string(nomeApi)},
                 {"url", std::string(url)},
                 {"usuario", std::string(usuario)},
                 {"senha", std::string(senha)},
                 {"operador", operador ? db::Value(std::string(operador)) : db::Value()}});
  // Resource keys derive from the API's: 8101 × 100, raised before each use, gives 810101 to
  // 810112 for the twelve Trafegus resources, and 8201 gives 820101 to 820106. A hundred fit
  // before the range of the next API number begins.
  int id = api * 100;
  // The path of each resource goes into the column STORED_PROCEDURE.
  for (const auto& [recurso, caminho] : recursos)
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
                  " STORED_PROCEDURE) VALUES (:id, :api, :nome, :caminho)",
                  {{"id", ++id}, {"api", api}, {"nome", std::string(recurso)}, {"caminho", std::string(caminho)}});
}

// A billed load list of the company: its truck, driver and carrier, and one order with its
// authorised note per client (client, order and note numbers, kilograms, price).
struct NotaMonitorada {
  // The sequence is the key of the order, of its single item and of its invoice alike, so it must
  // be unused in all three tables; numero is only the invoice's number.
  int cliente, sequencial, numero;
  double quilos, preco;
  // The order's stop on the monitoring route, or null when the load list has no route.
  const char* poi;
};
// Inserts the truck, driver and carrier first, then the load list that refers to them, then an
// order, item and invoice for each entry of notas. The load list's number also becomes the truck's
// equipment code, so it must be free in both tables. A rota of 0 means no route.
void RomaneioMonitorado(db::Connection& c, const std::string& user, int empresa, int romaneio, const char* placa,
                        int motorista, const char* nomeMotorista, const char* cpf, int transportadora,
                        const char* nomeTransportadora, const char* cnpj, int64_t rota,
                        const std::vector<NotaMonitorada>& notas) {
  const double hoje = Hoje(c);
  c.ExecuteWith("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA, TIPO_RODADO,"
                " TIPO_CARROCERIA, CAPACIDADE_CARGA) VALUES (:c, :p, 'MS', '03', '02', 14000)",
                {{"c", romaneio}, {"p", std::string(placa)}});
  // The entity's key is drawn from the sequence while the other keys are fixed by the caller; it
  // ties the employee record to the person's CPF.
  const int64_t entidade = c.NextVal("TALVO_VEN.SQ_ENTIDADE");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, ATIVA)"
                " VALUES (:e, :n, 'F', :cpf, 'Campo Grande', 'MS', 1)",
                {{"e", entidade}, {"n", std::string(nomeMotorista)}, {"cpf", std::string(cpf)}});
  c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE)"
                " VALUES (:f, :f, :n, :e)",
                {{"f", motorista}, {"n", std::string(nomeMotorista)}, {"e", entidade}});
  c.ExecuteWith("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CIDADE, UF, CGC)"
                " VALUES (:t, :n, 'CAMPO GRANDE', 'MS', :cnpj)",
                {{"t", transportadora}, {"n", std::string(nomeTransportadora)}, {"cnpj", std::string(cnpj)}});
  // The load list leaves at hour 7, an hour after its invoices are issued, so the notes precede
  // the departure.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, CODIGO_VEICULO,"
                " PLACA_VEICULO, UF_PLACA, CODIGO_MOTORISTA, MOTORISTA_NOME, USUARIO_INCLUSAO, DATA_INCLUSAO)"
                " VALUES (:r, :e, :d, :d, 'F', 'Faturado: viagem monitorada', :t, 0, 'C', :r, :p, 'MS', :m, :n,"
                " UPPER(:u), :d)",
                {{"r", romaneio}, {"e", empresa}, {"d", NaHora(c, hoje, 7.0)}, {"t", transportadora},
                 {"p", std::string(placa)}, {"m", motorista}, {"n", std::string(nomeMotorista)}, {"u", user}});
  int ordem = 0;
  for (const NotaMonitorada& n : notas) {
    // Rounded to cents once and then used for the order, the item and the invoice, so the three
    // agree: 950.5 kg at 24.10 gives 22907.05.
    const double total = std::round(n.quilos * n.preco * 100) / 100;
    // Issued yesterday and due a day later, that is, today. The loading order counts up from 1 in
    // the sequence of notas. Route and stop are left empty when the caller gives 0 and null.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO,"
                  " CODIGO_MODALIDADE_FRETE, VALOR_TOTAL, ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI)"
                  " VALUES (:s, :e, :s, :c, :d, :d + 1, 'F', 1, :r, :o, 1, 1, 901, 0, :v, :rota, :poi)",
                  {{"s", n.sequencial}, {"e", empresa}, {"c", n.cliente}, {"d", hoje - 1}, {"r", romaneio},
                   {"o", ++ordem}, {"v", total}, {"rota", rota ? db::Value(rota) : db::Value()},
                   {"poi", n.poi ? db::Value(std::string(n.poi)) : db::Value()}});
    // Ordered, original, billed, shipped and weight quantities all take the same kilograms, so the
    // order is shipped in full with nothing pending.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                  " QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                  " VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, 1001, :q, :q, :q, :q, :q, :v, :t, 1)",
                  {{"s", n.sequencial}, {"q", n.quilos}, {"v", n.preco}, {"t", total}});
    // Gross weight is the net plus a flat 30 kg, so 1800 kg net becomes 1830. The invoice repeats
    // the load list, order and carrier keys, which is how it is found from any of them.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA,"
                  " CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO,"
                  " PESO_BRUTO, UF, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:s, :e, :n, '1', 'NFE', :d, :d, :c, :r, :s,"
                  " 1, 901, :t, '5101', 'C', 'I', 'A', :v, :v, :q, :b, 'MS', UPPER(:u), :d)",
                  {{"s", n.sequencial}, {"e", empresa}, {"n", n.numero}, {"d", NaHora(c, hoje, 6.0)}, {"c", n.cliente},
                   {"r", romaneio}, {"t", transportadora}, {"v", total}, {"q", n.quilos}, {"b", n.quilos + 30},
                   {"u", user}});
  }
}

}  // namespace

// Sets up both companies before their load lists. Clients 9751 and 9752, product 1001 and payment
// condition 901 are referred to but not created here, so the seeds that supply them have to run
// earlier.
void SeedMonitoramento(db::Connection& c, const std::string& user) {
  // The passwords "demo-trafegus" and "uuid-demo-pathfind", scrambled as the installation
  // stores them (the default deployment key); Pathfind has no token yet, so the first
  // operation logs in.
  EmpresaMonitorada(c, user, 81, "Frigorífico Rio Pardo Ltda", "Rio Pardo", "Ribas do Rio Pardo", "T", 8101,
                    "Trafegus", "https://127.0.0.1:18099/trafegus/", "riopardo", "3AD773B461C96C9F42E90038EC30",
                    nullptr,
                    {{"Authenticate", "/login"},
                     {"BuscarVeiculo", "/veiculo/"},
                     {"EnviarVeiculo", "/veiculo"},
                     {"BuscarMotorista", "/motorista/"},
                     {"EnviarMotorista", "/motorista"},
                     {"BuscarAjudante", "/ajudante/"},
                     {"EnviarAjudante", "/ajudante"},
                     {"BuscarTransportador", "/transportador/"},
                     {"EnviarTransportador", "/transportador"},
                     {"InserirViagem", "/viagem"},
                     {"AtualizarViagem", "/viagem/:id_viagem/status"},
                     {"cancelarViagem", "/viagem/:id_viagem/status"}});
  // Names are kept letter for letter: consultarliberacaoViagem and consultaliberacaoViagem differ
  // by one letter and are separate resources with different paths. The :idRoute part of a path is
  // a placeholder, not a bind of the INSERT, as the path itself is passed as a value.
  EmpresaMonitorada(c, user, 82, "Frigorífico Ivinhema Ltda", "Ivinhema", "Ivinhema", "P", 8201, "Pathfind",
                    "https://127.0.0.1:18099/pathfind", "ivinhema", "6CA850ED170335DB0A382AC5668ABB013E9890",
                    "OP-8201",
                    {{"Authenticate", "/login"},
                     {"confirmarCarregamento", "/loading"},
                     {"consultarliberacaoViagem", "/routes/:idRoute/release"},
                     {"liberarViagem", "/routes/:idRoute/release"},
                     {"consultaliberacaoViagem", "/routes/:idRoute/release/status"},
                     {"reverterliberacaoViagem", "/routes/:idRoute/revert"}});
  // No route here: rota is 0 and both stops are null. The number 8181 serves as load list, truck,
  // driver and carrier key, each in its own table.
  RomaneioMonitorado(c, user, 81, 8181, "TRF1A31", 8181, "CARLOS EDUARDO LIMA", "39053344705", 8181,
                     "Transportes Rio Pardo Ltda", "61234567000117", 0,
                     {{9751, 81811, 81811, 1800, 22.40, nullptr}, {9752, 81812, 81812, 950.5, 24.10, nullptr}});
  // Both orders share route 82810 and have a stop each, which the Pathfind company needs and the
  // Trafegus one above does without.
  RomaneioMonitorado(c, user, 82, 8281, "IVH2B42", 8281, "MARCOS VINICIUS ROCHA", "52998224725", 8281,
                     "Transportes Ivinhema Ltda", "71234567000170", 82810,
                     {{9751, 82811, 82811, 1200, 22.40, "poi-82811"}, {9752, 82812, 82812, 640, 24.10, "poi-82812"}});
}

}  // namespace database::demo
