#pragma once
// The ApisulLog risk-management requests of the trip-monitoring form's layout
// "A" (IMonitoramentoApisul, services/MonitoramentoApisul.h): a load list
// sent as an SMP ("Envia Apisul", InsereSMP), its SMP looked up ("Busca
// Apisul", BuscaSMP) and cancelled ("Cancela Apisul", CancelaSMP) through the
// ISMP client (services/apisul/ApisulLog.h), with the load list's SMP identity
// "number/year" in ID_INTEGRACAO_APISUL and the service's message code in
// STATUS_MONITORAMENTO.
#include <memory>
#include <string>
#include <vector>

#include "services/MonitoramentoApisul.h"

namespace db {
class Connection;
}

// A delivery point of the load list as the insert sends it (Q_LocalEntregaApisul).
struct TLocalEntregaApisul {
  std::string codigoCliente;
  std::string endereco;   // street, "," and number, at most 50 characters with the number whole
  std::string municipio;  // at most 30 characters
  std::string estado;
  std::string cep;        // digits only
  std::string projeto = "DEMAIS PERCURSOS";
  std::string tipoCarga = "DIVERSOS";
  std::string valor;      // the load list's total, as an xs:decimal text
};

// Street and number as the service takes them: "Ç", "Ã" and "Õ" as plain
// letters, both trimmed, joined by ","; over 50 characters the street is cut to
// its first 49 characters less the number's length, the number kept whole.
std::string EnderecoApisul(const std::string& rua, const std::string& numero);

// One point per client address of the load list's orders (orders abroad left
// out), the address of the order's delivery place when it names one, else the
// client's; each point carries the load list's total once.
std::vector<TLocalEntregaApisul> LocaisEntregaApisul(db::Connection& banco, int codigoEmpresa, double sequencialRomaneio);

std::unique_ptr<IMonitoramentoApisul> CriaMonitoramentoApisul();
